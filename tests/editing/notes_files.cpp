/*
 * Converts between a map of notes and the bytes of a resource file, using the program's own stream
 * classes over a memory stream. Both directions share one registry that knows how to store and
 * load memos, and problems are reported as test failures without stopping the caller.
 */
#include "tests/editing/notes_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"

namespace notes_test {

namespace {

// Static because the streams are given its address; it is filled once, on first use.
const TStreamRegistry& memoRegistry() {
    static const TStreamRegistry registry = [] {
        TStreamRegistry r;
        registerMemo(r);
        return r;
    }();
    return registry;
}

}  // namespace

std::string NotesFileBytes(const Notes& notes) {
    TResourceFile file(std::make_unique<TMemoryStream>(std::string(), &memoRegistry()));
    for (const auto& [key, text] : notes) {
        TMemo memo(TRect(2, 2, 47, 9), nullptr, nullptr, 512);
        memo.setText(text);
        file.put(&memo, key);
    }
    // Must come before the bytes are taken, so that they form a complete resource file.
    file.flush();
    EXPECT_EQ(file.stream().status(), stOk);
    return static_cast<TMemoryStream&>(file.stream()).bytes();
}

Notes NotesIn(const std::string& bytes) {
    TResourceFile file(std::make_unique<TMemoryStream>(bytes, &memoRegistry()));
    EXPECT_EQ(file.stream().status(), stOk) << "no consistent resource file";
    Notes notes;
    for (int i = 0; i < file.count(); ++i) {
        const std::unique_ptr<TMemo> memo = file.get<TMemo>(file.keyAt(i));
        // EXPECT rather than ASSERT, which cannot be used in a function returning a value; the
        // null check below then skips just this key.
        EXPECT_NE(memo, nullptr) << "no memo under " << file.keyAt(i);
        if (memo != nullptr) notes[file.keyAt(i)] = std::string(memo->text());
    }
    return notes;
}

}  // namespace notes_test
