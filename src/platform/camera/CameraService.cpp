#include "platform/camera/CameraService.h"

#include "engine/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/camera/SyntheticCamera.h"
#include "platform/permissions/PermissionPolicy.h"

namespace platform {
namespace {
std::unique_ptr<CameraService>& Slot() {
    static std::unique_ptr<CameraService> service;
    return service;
}

// The installed service moves its devices on at the start of every frame, before Update, so that
// components see this frame's pictures.
void EnsureFrameHook() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::Engine::AddHook(engine::FramePhase::Input, [] {
        if (Slot()) Slot()->Update(engine::Time::unscaledTimeAsDouble());
    });
}
}  // namespace

CameraService::CameraService(std::string name, Enumerator enumerate)
    : m_Name(std::move(name)), m_Enumerate(std::move(enumerate)) {}

CameraService::~CameraService() { StopAll(); }

CameraService& CameraService::Current() {
    if (!Slot()) Slot() = SyntheticCamera::CreateService({});
    EnsureFrameHook();
    return *Slot();
}

void CameraService::Install(std::unique_ptr<CameraService> service) {
    if (Slot()) Slot()->StopAll();
    Slot() = std::move(service);
    EnsureFrameHook();
    if (Slot()) engine::Debug::Log("[CameraService] Using the " + Slot()->Name() + " camera");
}

void CameraService::RequestPermission(std::function<void(bool)> onAnswer) {
    PermissionPolicy::Instance().Request(PermissionKind::Camera, [onAnswer = std::move(onAnswer)](PermissionStatus status) {
        if (onAnswer) onAnswer(status == PermissionStatus::Granted || status == PermissionStatus::Limited);
    });
}

std::shared_ptr<DeviceAnswer<bool>> CameraService::RequestPermission() {
    auto [answer, complete] = DeviceAnswer<bool>::Make();
    RequestPermission(complete);
    return answer;
}

const std::vector<std::shared_ptr<MediaDevice>>& CameraService::Devices() {
    if (!m_Devices) {
        m_Devices = m_Enumerate ? m_Enumerate() : std::vector<std::shared_ptr<MediaDevice>>{};
        // Devices made between frames learn this frame's time, so that a camera started at once
        // counts its latency (and a replay its first picture) from now, not from time zero.
        for (const auto& device : *m_Devices) device->Update(m_Now);
    }
    return *m_Devices;
}

std::shared_ptr<DeviceQuery> CameraService::CreateDeviceQuery() { return std::make_shared<DeviceQuery>(Devices()); }

void CameraService::Update(double now) {
    m_Now = now;
    if (!m_Devices) return;
    for (const auto& device : *m_Devices) device->Update(now);
}

void CameraService::StopAll() {
    if (!m_Devices) return;
    for (const auto& device : *m_Devices)
        if (device->IsRunning()) device->StopRunning();
}

}  // namespace platform
