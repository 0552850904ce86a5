// TRadioButtons: items shown as "( )", the chosen one with a dot; `value` is
// the index of the chosen item, and moving the cursor chooses.
#pragma once

#include "platform/ui/views/cluster.h"

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;

    void draw() override;
    bool mark(int item) override;
    void press(int item) override;
    void movedTo(int item) override;

protected:
    void copyDataFrom(std::span<const std::byte> rec) override;  // also puts the cursor on the chosen item
};
