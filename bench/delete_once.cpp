// Deletes one form from a form file and ends: the deletion as a whole
// command (open, rewrite through the temporary file, push to the medium,
// rename, push the directory), for bench/delete_vs_cp.sh to time the same
// way as `cp` and `sync`.
//
// Usage: delete_once FILE NUMBER
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/benchfiles.h"
#include "platform/system/posix_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formdelete.h"
#include "quillbox/forms/formfile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE NUMBER\n", argv[0]);
        return 2;
    }
    sys::PosixSystem system;
    FormState state;
    if (!OpenFormFile(system, state, argv[1])) return 1;
    const sys::IoResult io = DeleteFormFromFile(system, state, std::atoi(argv[2]));
    if (io != sys::ioOk) std::fprintf(stderr, "delete failed: %d\n", io);
    return io == sys::ioOk ? 0 : 1;
}
