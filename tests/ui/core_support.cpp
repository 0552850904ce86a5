/*
 * Implements the fixture and the helper views that the core tests share. Each test gets its own
 * initialised application on the scripted terminal, and events that the application leaves
 * unhandled end up in the test's hook and command list. RecordView stands in for a data field and
 * logs the broadcasts and clicks it receives.
 */
#include "tests/ui/core_support.h"

#include <algorithm>

namespace core_test {

void TestApp::handleEvent(TEvent& event) {
    TApplication::handleEvent(event);
    if (event.what != evNothing && onEvent) onEvent(event);
    // The hook comes first, so a command that it clears isn't recorded.
    if (event.what == evCommand) unhandled.push_back(event.message.command);
}

void CoreTest::SetUp() {
    app = std::make_unique<TestApp>(terminal, system);
    app->init();
}

void CoreTest::TearDown() { app.reset(); }

RecordView::RecordView(const TRect& r, std::size_t recordSize, char tag, bool selectable)
    : TView(r), data(recordSize, tag) {
    if (selectable) options |= ofSelectable;
    eventMask |= evBroadcast;
}

void RecordView::copyDataTo(std::span<std::byte> rec) {
    std::transform(data.begin(), data.end(), rec.begin(), [](char c) { return static_cast<std::byte>(c); });
}

void RecordView::copyDataFrom(std::span<const std::byte> rec) {
    // rec must hold at least data.size() bytes; further ones are ignored.
    std::transform(rec.begin(), rec.begin() + static_cast<std::ptrdiff_t>(data.size()), data.begin(),
                   [](std::byte b) { return static_cast<char>(b); });
}

bool RecordView::valid(std::uint16_t command) { return command != cmReleasedFocus || acceptsRelease; }

void RecordView::handleEvent(TEvent& event) {
    if (event.what == evBroadcast) broadcasts.push_back(event.message.command);
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        ++clicks;
        clearEvent(event);
    }
}

TDialog* makeDialog(int x, int y, int w, int h, const char* title) {
    return new TDialog(TRect(x, y, x + w, y + h), title);
}

}  // namespace core_test
