// TValidator: the check an input line runs on its text. While the user types,
// isValidInput may refuse (or complete) the text; when the line is left (it
// has ofValidate) or its dialog ends, validate() checks the whole text and
// reports a failure through error(), on the input line that asked. The
// base validator accepts everything; concrete validators override what
// they check.
#pragma once

#include <string>

class TView;

class TValidator {
public:
    virtual ~TValidator() = default;

    // `s` is the text as it would be after the key; a validator may change it
    // (fill in literal characters unless suppressFill). False refuses the key.
    virtual bool isValidInput(std::string& s, bool suppressFill) {
        (void)s;
        (void)suppressFill;
        return true;
    }
    // Whether `s` is a complete, acceptable text.
    virtual bool isValid(const std::string& s) {
        (void)s;
        return true;
    }
    // Tells the user why the text of `line` was refused.
    virtual void error(TView& line) { (void)line; }

    bool validate(const std::string& s, TView& line) {
        if (isValid(s)) return true;
        error(line);
        return false;
    }
};
