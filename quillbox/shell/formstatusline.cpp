/*
 * Passes the status line's help context on to the program's hint table.
 */
#include "quillbox/shell/formstatusline.h"

#include "quillbox/shell/hints.h"

std::string TFormStatusLine::hint(std::uint16_t aHelpCtx) { return Hint(aHelpCtx); }
