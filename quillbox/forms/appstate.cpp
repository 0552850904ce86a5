/*
 * Reaches the run's state by casting the running application to the class that owns it.
 */
#include "quillbox/forms/appstate.h"

#include <cassert>

TQuillboxApp* QuillboxApp() { return dynamic_cast<TQuillboxApp*>(TProgram::application); }

FormState& AppState() {
    TQuillboxApp* app = QuillboxApp();
    assert(app != nullptr && "AppState() needs a running TQuillboxApp");
    return app->state;
}
