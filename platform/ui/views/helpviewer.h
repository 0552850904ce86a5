// THelpViewer: the text pane of the help window. It shows one topic wrapped
// to its width, scrolled by the window's two scroll bars, with the topic's
// cross-references highlighted and one of them selected. It keeps the
// history of the topics shown, up to kHistorySize of them:
//   Tab / Shift+Tab   select the next / previous reference (wrapping round)
//   Enter, a click    follow the selected / clicked reference
//   the navigation's index and help-on-help commands show those topics,
//   its previous-topic command goes back one topic in the history
// Following a reference or opening the index or help on help adds a topic
// to the history; when it is full, its oldest entry is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/data/helptopic.h"
#include "platform/ui/views/view.h"

class THelpFile;
class TScrollBar;

// The program's numbers for moving about the help: the topics of the index
// and of help on help, and the commands that show them or go back one topic.
struct HelpNavigation {
    std::uint16_t indexTopic;
    std::uint16_t helpOnHelpTopic;
    std::uint16_t indexCommand;
    std::uint16_t helpOnHelpCommand;
    std::uint16_t prevTopicCommand;
};

class THelpViewer : public TView {
public:
    static constexpr int kHistorySize = 30;
    static constexpr int kLineWidth = 78;  // the horizontal scroll range

    // `file` is not owned and must outlive the viewer.
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* file,
                std::uint16_t context, const HelpNavigation& navigation);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    TPalette& getPalette() const override;  // 3 entries: text, reference, selected reference (window 6, 7, 8)
    void handleEvent(TEvent& event) override;

    std::uint16_t currentTopic() const { return history_[static_cast<std::size_t>(count_ - 1)]; }
    int historyCount() const { return count_; }
    int selected() const { return selected_; }  // 1-based; 0 when the topic has no references
    const THelpTopic& topic() const { return *topic_; }
    TPoint delta() const { return delta_; }  // the scroll position

private:
    void push(std::uint16_t context);
    void back();
    void show(std::uint16_t context);  // reads, wraps and shows a topic from its top
    void followSelected();
    void selectNext(bool forwards);
    void makeSelectVisible();
    void scrollTo(int x, int y);
    void setLimit(int x, int y);
    int crossRefAt(TPoint textPos) const;  // 1-based, 0 for none

    TScrollBar* hScrollBar_;  // not owned: subviews of the window
    TScrollBar* vScrollBar_;
    THelpFile* file_;
    HelpNavigation navigation_;
    std::unique_ptr<THelpTopic> topic_;
    std::array<std::uint16_t, kHistorySize> history_{};
    int count_ = 1;
    int selected_ = 0;
    TPoint delta_;
};
