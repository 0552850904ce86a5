#include "tests/ui/core_support.h"

#include <algorithm>

namespace core_test {

void TestApp::handleEvent(TEvent& event) {
    TApplication::handleEvent(event);
    if (event.what != evNothing && onEvent) onEvent(event);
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

void RecordView::getData(void* rec) { std::copy(data.begin(), data.end(), static_cast<char*>(rec)); }

void RecordView::setData(const void* rec) {
    const auto* bytes = static_cast<const char*>(rec);
    std::copy(bytes, bytes + data.size(), data.begin());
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
