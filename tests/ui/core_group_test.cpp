// TGroup's subview list, data record, centring and growing.
#include <string>

#include "platform/ui/views/frame.h"
#include "platform/ui/views/group.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

class GroupTest : public CoreTest {
protected:
    // A dialog with records "aa", (unselectable) "b", "cccc" inserted in that order.
    void SetUp() override {
        CoreTest::SetUp();
        dialog = makeDialog(0, 0, 40, 10);
        a = new RecordView(TRect(1, 1, 5, 2), 2, 'a');
        b = new RecordView(TRect(1, 2, 5, 3), 1, 'b', false);
        c = new RecordView(TRect(1, 3, 5, 4), 4, 'c');
        dialog->insert(a);
        dialog->insert(b);
        dialog->insert(c);
    }
    void TearDown() override {
        destroy(dialog);
        CoreTest::TearDown();
    }
    TDialog* dialog = nullptr;
    RecordView *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(GroupTest, ListOrderIsInsertionOrderWithTheLastInsertedInFront) {
    // The frame went in first, so it is the back-most view.
    EXPECT_EQ(dialog->last, dialog->frame);
    EXPECT_EQ(dialog->first(), c);
    EXPECT_EQ(dialog->indexOf(dialog->frame), 1);
    EXPECT_EQ(dialog->indexOf(a), 2);
    EXPECT_EQ(dialog->indexOf(c), 4);
    EXPECT_EQ(dialog->at(3), b);
    EXPECT_EQ(dialog->at(5), nullptr);
    std::string frontToBack;
    dialog->forEach([&](TView* p) { frontToBack += p == dialog->frame ? 'F' : static_cast<RecordView*>(p)->data[0]; });
    EXPECT_EQ(frontToBack, "cbaF");
}

TEST_F(GroupTest, InsertMakesTheLastSelectableViewCurrent) {
    EXPECT_EQ(dialog->current, c);
    EXPECT_TRUE(c->getState(sfSelected));
    EXPECT_FALSE(a->getState(sfSelected));
    // A view inserted behind others does not take over.
    auto* back = new RecordView(TRect(1, 5, 5, 6), 1, 'z');
    dialog->insertBefore(back, dialog->frame);
    EXPECT_EQ(dialog->current, c);
    EXPECT_EQ(dialog->indexOf(back), 2);  // directly in front of the frame
    auto* rear = new RecordView(TRect(1, 6, 5, 7), 1, 'y');
    dialog->insertBefore(rear, nullptr);
    EXPECT_EQ(dialog->last, rear);
}

TEST_F(GroupTest, DataRecordIsTheConcatenationInInsertionOrder) {
    EXPECT_EQ(dialog->dataSize(), 7u);
    char record[7];
    dialog->getData(std::as_writable_bytes(std::span(record)));
    EXPECT_EQ(std::string(record, 7), "aabcccc");
    const std::string input = "12345678";
    dialog->setData(std::as_bytes(std::span(input)));
    EXPECT_EQ(a->data, "12");
    EXPECT_EQ(b->data, "3");
    EXPECT_EQ(c->data, "4567");
}

// Sizes are checked in every build: a record that cannot hold the data is
// neither read nor written, and a typed record must be the data itself.
TEST_F(GroupTest, ARecordThatDoesNotFitIsLeftAlone) {
    std::string shortRecord(6, '#');
    EXPECT_FALSE(dialog->getData(std::as_writable_bytes(std::span(shortRecord))));
    EXPECT_EQ(shortRecord, "######");
    EXPECT_FALSE(dialog->setData(std::as_bytes(std::span(shortRecord))));
    EXPECT_EQ(a->data + b->data + c->data, "aabcccc");

    struct Exact {
        char bytes[7];
    };
    struct OneShort {
        char bytes[6];
    };
    struct OneOver {
        char bytes[8];
    };
    Exact exact{};
    EXPECT_TRUE(dialog->getData(&exact));
    EXPECT_EQ(std::string(exact.bytes, 7), "aabcccc");
    OneShort tooSmall{};
    EXPECT_FALSE(dialog->setData(&tooSmall));
    OneOver tooBig{};
    EXPECT_FALSE(dialog->getData(&tooBig));
    EXPECT_EQ(std::string(tooBig.bytes, 8), std::string(8, '\0'));
    EXPECT_EQ(a->data + b->data + c->data, "aabcccc");

    // The padding a compiler adds behind the last field is not data.
    struct Padded {
        std::uint16_t value;
        char tag;
    };
    RecordView three(TRect(0, 0, 1, 1), 3, 'p');
    Padded padded{};
    EXPECT_TRUE(three.getData(&padded));
    EXPECT_EQ(padded.tag, 'p');
}

TEST_F(GroupTest, RemovingTheCurrentViewSelectsTheFrontMostSelectableOne) {
    dialog->remove(c);
    EXPECT_EQ(c->owner, nullptr);
    EXPECT_EQ(dialog->current, a);
    EXPECT_FALSE(c->getState(sfSelected));
    EXPECT_TRUE(c->getState(sfVisible));  // it keeps its own visibility
    EXPECT_EQ(dialog->first(), b);
    delete c;
    // Destroying a view takes it out of its owner.
    destroy(a);
    EXPECT_EQ(dialog->current, nullptr);
    EXPECT_EQ(dialog->first(), b);
}

TEST_F(GroupTest, CentredViewsAreCentredOnInsert) {
    struct Case {
        std::uint16_t options;
        TPoint origin;
    };
    for (const Case& t : {Case{ofCentered, {15, 4}}, Case{ofCenterX, {15, 1}}, Case{ofCenterY, {1, 4}}}) {
        auto* v = new TView(TRect(1, 1, 11, 3));
        v->options |= t.options;
        dialog->insert(v);
        EXPECT_EQ(v->origin, t.origin) << "options " << t.options;
        destroy(v);
    }
}

TEST(GroupBounds, SubviewsFollowTheirOwnerByGrowMode) {
    struct Case {
        std::uint8_t growMode;
        TRect expected;  // after the owner grew from 40x20 to 60x30
    };
    const Case cases[] = {
        {0, TRect(10, 5, 20, 10)},
        {gfGrowHiX | gfGrowHiY, TRect(10, 5, 40, 20)},
        {gfGrowAll, TRect(30, 15, 40, 20)},
        {gfGrowLoY | gfGrowHiY, TRect(10, 15, 20, 20)},
        {gfGrowAll | gfGrowRel, TRect(15, 8, 30, 15)},
    };
    for (const Case& t : cases) {
        TGroup group(TRect(0, 0, 40, 20));
        auto* v = new TView(TRect(10, 5, 20, 10));
        v->growMode = t.growMode;
        group.insert(v);
        group.changeBounds(TRect(0, 0, 60, 30));
        EXPECT_EQ(v->getBounds(), t.expected) << "growMode " << int(t.growMode);
    }
}

TEST(GroupValid, AllSubviewsMustAgreeButReleasingFocusAsksOnlyAValidatingCurrentView) {
    TGroup group(TRect(0, 0, 10, 10));
    auto* first = new RecordView(TRect(0, 0, 1, 1), 0, 'x');
    auto* second = new RecordView(TRect(0, 1, 1, 2), 0, 'y');
    group.insert(first);
    group.insert(second);
    first->acceptsRelease = false;  // not current, so not asked
    EXPECT_TRUE(group.valid(cmReleasedFocus));
    second->acceptsRelease = false;
    EXPECT_TRUE(group.valid(cmReleasedFocus)) << "without ofValidate the current view is not asked";
    second->options |= ofValidate;
    EXPECT_FALSE(group.valid(cmReleasedFocus));
    EXPECT_TRUE(group.valid(cmOK));
}

}  // namespace
}  // namespace core_test
