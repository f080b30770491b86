/*
 * Opens the gallery over two GIFs and checks their labels: 1572864 / 1048576 gives 1.50MB, while
 * 1000 bytes rounds to 0.00MB.
 */
#include "media/gallery/GalleryFixture.h"

namespace gallerytest {

TEST_F(GalleryTest, RowsShowTheGifsOfTheDataFolderWithTheirSizes) {
    Bytes(Data() / "GIF_2024-01-02-03-04-05.gif", 1572864);
    Bytes(Data() / "GIF_2024-01-03-03-04-05.gif", 1000);
    Open();
    ASSERT_TRUE(FileBrowser_UI::HasFileBrowser);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"2024-01-02-03-04-05\nFile size : 1.50MB", "2024-01-03-03-04-05\nFile size : 0.00MB"}));
}

}  // namespace gallerytest
