/*
 * Loads one picture on a button press and shows it. The press first copies the controls into the
 * members, then sets up a new loader from those members, and the result comes back through a
 * callback that either shows the texture or releases it.
 */
#include "imaging/demo/ImageLoaderDemo.h"

#include <filesystem>

#include "engine/Debug.h"
#include "imaging/demo/DemoControls.h"
#include "imaging/loaders/ImageLoader.h"
#include "imaging/texture/TextureKinds.h"

void ImageLoaderDemo::_UpdateParameters() {
    if (m_InputField_Url) m_ImageUrl = m_InputField_Url->text();
    if (m_InputField_FileName) m_FileName = m_InputField_FileName->text();
    if (m_InputField_FolderName) m_FolderName = m_InputField_FolderName->text();
    if (m_Toggle_UseCache) m_UseCache = m_Toggle_UseCache->isOn();
    if (m_Toggle_Replace) m_Replace = m_Toggle_Replace->isOn();
}

void ImageLoaderDemo::OnButtonClick_LoadImage() {
    _UpdateParameters();
    engine::Ref<Rastel::ImageLoader> loader = Rastel::ImageLoader::Create(10, m_CacheDirectoryEnum, "");
    loader->LMGT.FileExtension = m_FileExtension;
    loader->LMGT.CacheAsPerUrl = m_CacheAsPerUrl;
    const std::filesystem::path folder = std::filesystem::path(loader->LMGT.CacheDirectory()) / m_FolderName;
    const std::string file = m_FileName + m_FileExtension;
    // The message is built now and captured by value, so a late failure reports the address and
    // path this load used, even if the fields have changed since.
    const std::string failure =
        "Fail loading, file not exist? Load Path/Url: " + m_ImageUrl + "\nCache Path: " + (folder / file).string();

    engine::Ref<ImageLoaderDemo> self(this);
    loader->Load(0, m_ImageUrl, m_FileName, m_FolderName, DemoControls::CacheModeOf(m_UseCache, m_Replace),
                 [self, failure](engine::Texture2D* texture, unsigned) {
                     if (!texture) {
                         engine::Debug::LogWarning(failure);
                         return;
                     }
                     if (!self || !self->m_ImageDisplayHandler || !self->m_RawImage) {
                         engine::Debug::LogWarning("[ImageLoaderDemo] nowhere to show the loaded picture");
                         // No element has taken the texture at this point, so it is released here;
                         // returning without that would leave it with no owner.
                         Rastel::TextureKinds::Release(texture);
                         return;
                     }
                     self->m_ImageDisplayHandler->SetRawImage(self->m_RawImage.Get(), texture);
                 },
                 0, 10);
    engine::Debug::Log("Cache directory: " + folder.string() + " (" + file + ")");
}
