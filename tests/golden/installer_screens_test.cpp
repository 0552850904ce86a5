// The installer's dialog as it opens, whole, against its golden file.
#include "tests/golden/golden_screen.h"
#include "tests/installer/installer_fixture.h"

namespace golden {
namespace {

class InstallerScreens : public installer_test::InstallerTest {
protected:
    InstallerScreens() { putDistribution(); }
};

TEST_F(InstallerScreens, InstallationDialog) {
    system.addMount("/home", 1u << 30, 1u << 31);
    when("Installation", [&] { EXPECT_TRUE(MatchesGoldenScreen(terminal, "installer-dialog")); }, {term::kbAltE});
    when("Wollen sie trotzdem beenden?", [&] { terminal.pushText("j"); });
    EXPECT_EQ(run(), 0);
}

}  // namespace
}  // namespace golden
