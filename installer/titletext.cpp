/*
 * Keeps one static palette that all instances share.
 */
#include "installer/titletext.h"

TPalette& TTitleText::getPalette() const {
    static TPalette palette("\x0F");
    return palette;
}
