/*
 * Logs an error in place of printing, then returns at once without touching isRunning.
 */
#include "design/drawing/WebPrint.h"

#include "engine/Debug.h"

namespace Nimbo::Vellic::Logic {

void WebPrint::PrintScreen() {
    engine::Debug::LogError(
        "Print feature works only in the online web application, \nyou need to export your web application and deploy "
        "it online to your server and test");
}

}  // namespace Nimbo::Vellic::Logic
