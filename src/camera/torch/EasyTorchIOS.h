#pragma once

// The torch calls of the other mobile platform's builds. Lumora's desktop build has no such torch,
// so both do nothing here; screens may still wire buttons to them.
class EasyTorchIOS {
public:
    EasyTorchIOS() = delete;
    static void SetTorchMode(bool isON) {}
    static void SetTorchModeAVC(bool isON) {}
};
