// A test fixture over a scripted registry in memory: message boxes are
// recorded by title, the end of the program becomes the exception Ended,
// and the error log goes to a directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/reg_form.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/registry/scripted_registry.h"

struct Ended {};

class ScriptedRegistryTest : public ::testing::Test {
protected:
    rt::ScriptedRegistry* reg = nullptr;
    std::vector<std::string> titles;

    void SetUp() override {
        std::filesystem::create_directories(logDir_);
        rt::App::SetPath(logDir_.string());
        auto r = std::make_unique<rt::ScriptedRegistry>();
        reg = r.get();
        core::SetRegistryControl(std::move(r));
        rt::SetMsgBoxHandler([this](const std::string&, int, const std::string& title) {
            titles.push_back(title);
            return 1;
        });
        rt::SetEndHandler([] { throw Ended{}; });
    }
    void TearDown() override {
        core::SetRegistryControl(nullptr);
        rt::SetMsgBoxHandler(nullptr);
        rt::SetEndHandler(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(logDir_, ignored);
        std::filesystem::remove(logDir_.string() + "\\TarvErr.log", ignored);
    }

private:
    std::filesystem::path logDir_ =
        std::filesystem::temp_directory_path() /
        ("registry-tests-" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()));
};
