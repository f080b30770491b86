/*
 * Start sets the shared album name before showing the reader; on each switch the creator moves
 * first and the reader follows from the creator's callback, so the creator decides the timing.
 */
#include "camera/qr/LenscoreQRCodeManager.h"

#include "media/CommonPathName.h"

void LenscoreQRCodeManager::Start() {
    Common::CommonPathName::Instance().NativePhotoFolderName = m_NativeImageFolderName;
    if (m_QRCodeReader) m_QRCodeReader->Show();
}

void LenscoreQRCodeManager::ShowQRCodeReader() {
    if (!m_QRCodeCreator || !m_QRCodeReader) return;
    m_QRCodeCreator->Hide([reader = m_QRCodeReader] {
        if (reader) reader->Show();
    });
}

void LenscoreQRCodeManager::ShowQRCodeCreator() {
    if (!m_QRCodeCreator || !m_QRCodeReader) return;
    m_QRCodeCreator->Show([reader = m_QRCodeReader] {
        if (reader) reader->Hide();
    });
}
