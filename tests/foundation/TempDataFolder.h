#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "foundation/DPlayerPref.h"

// Gives each test its own data folder (and so its own settings store) and its own temporary folder
// beside it (tests run in parallel processes, and "_Temp" copies there have fixed names), and
// forgets the settings that DPlayerPref caches in memory, as a fresh start of the app would.
class TempDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("lumora-foundation-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_CacheFolder = m_Folder.string() + "-cache";
        std::filesystem::remove_all(m_Folder);
        std::filesystem::remove_all(m_CacheFolder);
        engine::Application::OverridePersistentDataPath(m_Folder);
        engine::Application::OverrideTemporaryCachePath(m_CacheFolder);
        ForgetCaches();
    }
    void TearDown() override {
        ForgetCaches();
        engine::Application::OverridePersistentDataPath({});
        engine::Application::OverrideTemporaryCachePath({});
        std::filesystem::remove_all(m_Folder);
        std::filesystem::remove_all(m_CacheFolder);
    }
    static void ForgetCaches() {
        DPlayerPref::m_UserLanguage = DPlayerPref::Language::NONE;
        DPlayerPref::HasSetData_EditorSelection = false;
        DPlayerPref::cache_LumoraLastColorHex.clear();
    }

    std::filesystem::path m_Folder;
    std::filesystem::path m_CacheFolder;
};
