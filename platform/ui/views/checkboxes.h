// TCheckBoxes: items shown as "[X]" or "[ ]"; bit i of `value` is item i.
#pragma once

#include "platform/ui/views/cluster.h"

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    void draw() override;
    bool mark(int item) override;
    void press(int item) override;  // toggles the item's bit
};
