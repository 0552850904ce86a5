// The real system in a temporary directory and the fake, behind one
// interface, for tests that must hold on both.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "platform/system/posix_system.h"

namespace sys::test {

class Sandbox {
public:
    virtual ~Sandbox() = default;
    virtual System& system() = 0;
    virtual std::string root() const = 0;  // an empty directory to work in
    virtual void makeReadOnly(const std::string& path) = 0;
    virtual bool makeLink(const std::string& link, const std::string& targetDirectory) = 0;
};

class PosixSandbox final : public Sandbox {
public:
    PosixSandbox() {
        char pattern[] = "/tmp/qb-contract-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        // On failure root_ stays empty, which SetUp turns into a test failure.
        if (::mkdtemp(pattern) != nullptr) root_ = pattern;
        previous_ = std::filesystem::current_path();
    }
    ~PosixSandbox() override {
        // The current directory belongs to the whole process. A test may have moved into the
        // sandbox, so step back out before the tree is removed.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    System& system() override { return system_; }
    std::string root() const override { return root_; }
    void makeReadOnly(const std::string& path) override { ::chmod(path.c_str(), 0444); }
    bool makeLink(const std::string& link, const std::string& target) override {
        // symlink takes the target first, the reverse of this method's parameters.
        return ::symlink(target.c_str(), link.c_str()) == 0;
    }

private:
    PosixSystem system_;
    std::string root_;
    std::filesystem::path previous_;
};

class FakeSandbox final : public Sandbox {
public:
    FakeSandbox() { fake_.putDirectory("/work"); }
    System& system() override { return fake_; }
    std::string root() const override { return "/work"; }
    void makeReadOnly(const std::string& path) override { fake_.setReadOnly(path, true); }
    bool makeLink(const std::string& link, const std::string& target) override { return fake_.putLink(link, target); }

private:
    FakeSystem fake_;
};

struct SandboxKind {
    const char* name;
    std::function<std::unique_ptr<Sandbox>()> make;
    friend std::ostream& operator<<(std::ostream& out, const SandboxKind& kind) { return out << kind.name; }
};

// The parameters are factories, not sandboxes, so each test builds its own and no files carry over
// from one test to the next.
inline const auto kBothSystems =
    ::testing::Values(SandboxKind{"Posix", [] { return std::make_unique<PosixSandbox>(); }},
                      SandboxKind{"Fake", [] { return std::make_unique<FakeSandbox>(); }});

// A test run on each system in turn, in the sandbox's directory `dir`.
class SandboxTest : public ::testing::TestWithParam<SandboxKind> {
protected:
    void SetUp() override {
        box = GetParam().make();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty dir, where at("x") would give "/x".
        ASSERT_FALSE(box->root().empty());
        dir = box->root();
    }

    System& sys() { return box->system(); }
    std::string at(const std::string& name) const { return dir + "/" + name; }

    void writeFile(const std::string& path, const std::string& bytes) {
        std::unique_ptr<File> f;
        // ASSERT_EQ leaves only this helper, not the calling test, and it compiles here because
        // the function returns void.
        ASSERT_EQ(sys().open(path, OpenMode::Create, f), ioOk) << path;
        ASSERT_EQ(f->write(bytes.data(), bytes.size()), ioOk);
        ASSERT_EQ(f->close(), ioOk);
    }

    // Up to 1000 bytes of a file, or a text that says why there are none.
    std::string readFile(const std::string& path) {
        std::unique_ptr<File> f;
        if (sys().open(path, OpenMode::Read, f) != ioOk) return "<cannot open>";
        std::string bytes(1000, '\0');
        std::size_t got = 0;
        if (f->read(bytes.data(), bytes.size(), got) != ioOk) return "<cannot read>";
        // Cut to the bytes really read; otherwise a 3-byte file would compare as 3 bytes and 997
        // zeros.
        bytes.resize(got);
        return bytes;
    }

    std::unique_ptr<Sandbox> box;
    std::string dir;
};

// Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores,
// so a new kind needs such a name.
inline std::string SandboxName(const ::testing::TestParamInfo<SandboxKind>& info) { return info.param.name; }

}  // namespace sys::test
