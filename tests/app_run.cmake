# The lumora program itself: its help text, a short run without a window, a refused option.
add_test(NAME LumoraHelp COMMAND lumora --help)
set_tests_properties(LumoraHelp PROPERTIES PASS_REGULAR_EXPRESSION "--headless.*--frames N")

add_test(NAME LumoraHelpNamesEveryReplaySource COMMAND lumora --help)
set_tests_properties(LumoraHelpNamesEveryReplaySource PROPERTIES PASS_REGULAR_EXPRESSION "PNG, JPEG or GIF file, or a folder")

# With no display configured the run is headless; a configured display that cannot be opened is an
# error that says so, never a run without a window that does not end.
add_test(NAME LumoraWithoutADisplayRunsHeadless COMMAND lumora --frames 3)
set_tests_properties(LumoraWithoutADisplayRunsHeadless PROPERTIES
  PASS_REGULAR_EXPRESSION "ran 3 frames"
  ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")
add_test(NAME LumoraDisplayThatCannotBeOpenedFails COMMAND lumora --frames 3)
set_tests_properties(LumoraDisplayThatCannotBeOpenedFails PROPERTIES
  WILL_FAIL TRUE ENVIRONMENT "DISPLAY=:4711;WAYLAND_DISPLAY=;ASAN_OPTIONS=detect_leaks=0")
add_test(NAME LumoraDisplayThatCannotBeOpenedSaysSo COMMAND lumora --frames 3)
set_tests_properties(LumoraDisplayThatCannotBeOpenedSaysSo PROPERTIES
  PASS_REGULAR_EXPRESSION "cannot open the display DISPLAY=:4711"
  ENVIRONMENT "DISPLAY=:4711;WAYLAND_DISPLAY=;ASAN_OPTIONS=detect_leaks=0")

add_test(NAME LumoraHeadlessRun COMMAND lumora --headless --frames 30)
set_tests_properties(LumoraHeadlessRun PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

add_test(NAME LumoraHeadlessSyntheticCamera COMMAND lumora --headless --frames 3 --camera synthetic)
set_tests_properties(LumoraHeadlessSyntheticCamera PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

# The camera screen composes the camera preview headless and saves it. The camera object starts 0.2 s
# after its permission, a second later on the first run after an install.
add_test(NAME LumoraHeadlessScreenshot COMMAND lumora --headless --frames 120 --scene Camera --screenshot ${CMAKE_BINARY_DIR}/lumora-camera.png)
set_tests_properties(LumoraHeadlessScreenshot PROPERTIES
  PASS_REGULAR_EXPRESSION "Started camera preview.*Screenshot saved to"
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

add_test(NAME LumoraOpensADemoScene COMMAND lumora --headless --frames 5 --scene ImageLoaderDemo)
set_tests_properties(LumoraOpensADemoScene PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

foreach(scene TintPickerDemo VerySimpleExample MultipleColorPickersTest)
  add_test(NAME LumoraOpens${scene} COMMAND lumora --headless --frames 5 --scene ${scene})
  set_tests_properties(LumoraOpens${scene} PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")
endforeach()
# The QR screen reads a code from a replayed camera feed, on its worker.
add_test(NAME LumoraQRSceneReadsAReplayedCode
         COMMAND lumora --headless --frames 30 --scene QR --camera replay:${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/camera/qr-feed)
set_tests_properties(LumoraQRSceneReadsAReplayedCode PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[QRCodeDecodeController\\] Read a QR Code"
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

add_test(NAME LumoraRejectsUnknownScene COMMAND lumora --headless --frames 5 --scene Nowhere)
set_tests_properties(LumoraRejectsUnknownScene PROPERTIES WILL_FAIL TRUE)

add_test(NAME LumoraRejectsUnknownCamera COMMAND lumora --headless --frames 3 --camera polaroid)
set_tests_properties(LumoraRejectsUnknownCamera PROPERTIES WILL_FAIL TRUE)

add_test(NAME LumoraRejectsUnknownOption COMMAND lumora --bogus)
set_tests_properties(LumoraRejectsUnknownOption PROPERTIES WILL_FAIL TRUE)

# The window host, on a virtual display when one can be made. The display's libraries are loaded and
# unloaded behind SDL and leave caches that leak checks cannot name, so this run checks no leaks; the
# headless runs above check ours.
find_program(LUMORA_XVFB_RUN xvfb-run)
if(LUMORA_XVFB_RUN)
  add_test(NAME LumoraWindowRun COMMAND ${LUMORA_XVFB_RUN} -a $<TARGET_FILE:lumora> --frames 10)
  set_tests_properties(LumoraWindowRun PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# lumora opens with the splash: the logo plays once, then the first screen.
add_test(NAME LumoraSplashOpensTheFirstScreen COMMAND lumora --headless --frames 240)
set_tests_properties(LumoraSplashOpensTheFirstScreen PROPERTIES
  PASS_REGULAR_EXPRESSION "The lobby is open"
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

# The recording demonstration runs until its GIF is written into the data folder.
add_test(NAME LumoraRecordsTheSimpleStartDemo COMMAND lumora --headless --scene SimpleStartDemo)
set_tests_properties(LumoraRecordsTheSimpleStartDemo PROPERTIES
  PASS_REGULAR_EXPRESSION "Making Gif : [0-9]+%.*lumora-demo-home/.local/share/lumora/MyGif.gif"
  TIMEOUT 300
  ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/lumora-demo-home;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

add_test(NAME LumoraOpensTheGifPlayerDemos COMMAND sh -c "$<TARGET_FILE:lumora> --headless --frames 20 --scene SetBytesDataDemo && $<TARGET_FILE:lumora> --headless --frames 20 --scene LoopkitTexture2DPlayer_Demo")
set_tests_properties(LumoraOpensTheGifPlayerDemos PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

# Without a screen or a frame count the headless run goes like a user from the splash through the
# lobby's camera button to the camera screen, takes a photo, saves it and prints where it went, then
# records a GIF through the GIF hub and prints where that went.
add_test(NAME LumoraHeadlessTakesAPhoto COMMAND lumora --headless)
set_tests_properties(LumoraHeadlessTakesAPhoto PROPERTIES
  PASS_REGULAR_EXPRESSION "Photo saved: [^\n]*lumora-photo-album/Lumora/[^\n]*[.]jpg(.|\n)*GIF saved: [^\n]*[.]gif"
  TIMEOUT 400
  ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/lumora-photo-home;LUMORA_GALLERY_DIR=${CMAKE_BINARY_DIR}/lumora-photo-album;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

# A webcam that is not there: the camera screen still comes up, its cover leaves and it says why.
# A first run waits 1.2 s before it looks for cameras, and the frames run on the real clock: 60
# frames were enough only on a loaded machine, so it gets 3 s.
add_test(NAME LumoraCameraScreenWithoutAWebcamSaysWhy COMMAND lumora --headless --camera v4l2:/nonexistent/video9 --scene Camera --frames 180)
set_tests_properties(LumoraCameraScreenWithoutAWebcamSaysWhy PROPERTIES
  PASS_REGULAR_EXPRESSION "CameraStatusNotice. No camera picture"
  ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/lumora-nowebcam-home;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

# The camera rig on the synthetic camera: effects off, "Sweet", and keyed over a background picture;
# and the headless photo through the rig into the album "Lumora".
foreach(rig_scene CameraRig CameraRigSweet CameraRigKeyed)
  add_test(NAME LumoraScreenshot${rig_scene}
           COMMAND lumora --headless --frames 90 --camera synthetic --scene ${rig_scene}
                   --screenshot ${CMAKE_BINARY_DIR}/lumora-${rig_scene}.png)
  set_tests_properties(LumoraScreenshot${rig_scene} PROPERTIES
    PASS_REGULAR_EXPRESSION "Screenshot saved to"
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")
endforeach()

add_test(NAME LumoraHeadlessRigPhoto COMMAND lumora --headless --frames 90 --camera synthetic --scene CameraRigPhoto)
set_tests_properties(LumoraHeadlessRigPhoto PROPERTIES
  PASS_REGULAR_EXPRESSION "Photo saved in the album: [^\n]*rig-photo-gallery/Lumora/Photo_[0-9-]+\\.jpg"
  ENVIRONMENT "LUMORA_GALLERY_DIR=${CMAKE_BINARY_DIR}/rig-photo-gallery;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")

# The drawing board opens on its own screen and is composed headless.
add_test(NAME LumoraOpensTheDrawingBoard COMMAND lumora --headless --frames 10 --scene DrawingBoard --screenshot ${CMAKE_BINARY_DIR}/lumora-drawing-board.png)
set_tests_properties(LumoraOpensTheDrawingBoard PROPERTIES
  PASS_REGULAR_EXPRESSION "Screenshot saved to"
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")
