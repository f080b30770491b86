/*
 * Declares the translation between the app's symbologies and ZXing's in both directions.
 */
#pragma once

#include <ZXing/BarcodeFormat.h>

#include <optional>

#include "platform/qr/CodeFormat.h"

namespace platform {

ZXing::BarcodeFormat ToZXing(CodeFormat format);
std::optional<CodeFormat> FromZXing(ZXing::BarcodeFormat format);

}  // namespace platform
