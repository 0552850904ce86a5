// The real system in a temporary directory and the fake, behind one
// interface, for tests that must hold on both.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "platform/system/posix_system.h"

namespace sys::test {

class Sandbox {
public:
    virtual ~Sandbox() = default;
    virtual System& system() = 0;
    virtual std::string root() const = 0;  // an empty directory to work in
    virtual void makeReadOnly(const std::string& path) = 0;
    virtual bool makeLink(const std::string& link, const std::string& targetDirectory) = 0;
};

class PosixSandbox final : public Sandbox {
public:
    PosixSandbox() {
        char pattern[] = "/tmp/qb-contract-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) root_ = pattern;
        previous_ = std::filesystem::current_path();
    }
    ~PosixSandbox() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    System& system() override { return system_; }
    std::string root() const override { return root_; }
    void makeReadOnly(const std::string& path) override { ::chmod(path.c_str(), 0444); }
    bool makeLink(const std::string& link, const std::string& target) override {
        return ::symlink(target.c_str(), link.c_str()) == 0;
    }

private:
    PosixSystem system_;
    std::string root_;
    std::filesystem::path previous_;
};

class FakeSandbox final : public Sandbox {
public:
    FakeSandbox() { fake_.putDirectory("/work"); }
    System& system() override { return fake_; }
    std::string root() const override { return "/work"; }
    void makeReadOnly(const std::string& path) override { fake_.setReadOnly(path, true); }
    bool makeLink(const std::string& link, const std::string& target) override { return fake_.putLink(link, target); }

private:
    FakeSystem fake_;
};

struct SandboxKind {
    const char* name;
    std::function<std::unique_ptr<Sandbox>()> make;
    friend std::ostream& operator<<(std::ostream& out, const SandboxKind& kind) { return out << kind.name; }
};

inline const auto kBothSystems =
    ::testing::Values(SandboxKind{"Posix", [] { return std::make_unique<PosixSandbox>(); }},
                      SandboxKind{"Fake", [] { return std::make_unique<FakeSandbox>(); }});

inline std::string SandboxName(const ::testing::TestParamInfo<SandboxKind>& info) { return info.param.name; }

}  // namespace sys::test
