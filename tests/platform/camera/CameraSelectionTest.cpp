/*
 * Checks that each option text selects the right kind of service by name, or none at all, and that
 * an unknown one is logged as an error.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "platform/camera/CameraSelection.h"
#include "platform/camera/CameraService.h"

namespace platform {
namespace {

// The prefixes need something after the colon, and case matters: "Synthetic" is refused although
// "synthetic" works. A path that exists is not required to get a service.
TEST(CameraSelectionTest, EachOptionBuildsItsServiceAndUnknownOnesNone) {
    struct Case {
        const char* option;
        const char* service;  // null: refused
    } cases[] = {{"synthetic", "synthetic"}, {"v4l2", "v4l2"},     {"v4l2:/dev/video7", "v4l2"},
                 {"replay:/tmp/frames", "replay"}, {"replay:", nullptr}, {"v4l2:", nullptr},
                 {"webcam", nullptr},        {"", nullptr},        {"Synthetic", nullptr}};
    engine::LogCapture log;
    for (const Case& c : cases) {
        auto service = CameraSelection::FromOption(c.option);
        if (!c.service) {
            EXPECT_FALSE(service) << c.option;
            continue;
        }
        ASSERT_TRUE(service) << c.option;
        EXPECT_EQ(service->Name(), c.service);
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[CameraSelection] Unknown camera 'webcam'"));
}

}  // namespace
}  // namespace platform
