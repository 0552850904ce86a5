// Form window tests: the program with a form file open and a form shown.
#pragma once

#include <vector>

#include "tests/forms/form_fixture.h"

class TView;
class TFormPart;

namespace form_test {

class FormWindowTest : public FormTest {
protected:
    // In a step: opens `path` (created empty if missing) and starts a new
    // form in it, as F5 does.
    void newFormIn(const std::string& path);
    // The data of both parts, read through the window.
    FormRecord windowData() const;
    // The focused input line of the part in front, as its bounds' top-left
    // corner in window coordinates.
    TPoint focusedLine() const;
    // The part in front: true for the customer part.
    bool customerInFront() const;
    // The `width` cells from column x of screen row y, as UTF-8.
    std::string textAt(int x, int y, int width) const;
};

}  // namespace form_test
