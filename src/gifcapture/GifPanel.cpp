#include "gifcapture/GifPanel.h"

bool GifPanel::IsShowing = false;
bool GifPanel::s_IsGifRecording = false;
bool GifPanel::s_IsRecorderEncoding = false;
bool GifPanel::s_IsP2GifPhotoTaking = false;
bool GifPanel::s_IsP2GifEncoding = false;
