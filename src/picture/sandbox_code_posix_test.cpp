// The sandbox's login code (a POSIX program, hence POSIX-only) drawn in
// the terminal and read back reads as the QR code of its address.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <memory>

#include "picture/half_blocks.h"
#include "picture/module_grid.h"
#include "picture/terminal_drawing.h"
#include "poster/codec.h"
#include "sandbox/service/qr_png.h"
#include "support/half_block_reader.h"

namespace brivon::picture {
namespace {

// Takes each address through PNG, decoding, drawing and reading back, then compares it with a
// matrix encoded directly. The two lengths give different grids: 74 bytes need 37 modules a side,
// 40 bytes need 29.
TEST(SandboxLoginCode, DrawnInHalfBlocksReadsBackAsTheQrMatrixOfItsAddress) {
  for (const std::string address :
       {"http://127.0.0.1:18080/cli/login/page?key=0123456789abcdef0123456789abcdef",
        "http://127.0.0.1:1/cli/login/page?key=ab"}) {
    auto png = sandbox::qrPng(address);
    ASSERT_TRUE(png.ok()) << png.message();
    auto image = poster::decodePng(poster::asBytes(*png));
    ASSERT_TRUE(image.ok()) << image.message();

    // Version 0 lets libqrencode pick the smallest version that fits. The matrices can agree only
    // if qrPng() encodes at the same correction level.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> qr{
        QRcode_encodeString8bit(address.c_str(), 0, QR_ECLEVEL_M), QRcode_free};
    ASSERT_NE(qr, nullptr);

    const platform::TerminalSize terminal{100, 50, 0, 0};
    const auto unusedDrawer = [](const poster::Image&, const platform::TerminalSize&,
                                 const Environment&) -> Result<std::string> {
      // Reaching this drawer means findModules() did not recognise the code, so the call itself is
      // a failure.
      ADD_FAILURE() << "a code of square modules went to the picture drawer";
      return Error{"no"};
    };
    const auto noEnvironment = [](const char*) -> std::optional<std::string> { return {}; };
    auto drawing = drawCode(*image, terminal, unusedDrawer, noEnvironment);
    ASSERT_TRUE(drawing.ok());
    ASSERT_FALSE(drawing->tooSmall);
    const auto read = testing::readHalfBlocks(drawing->text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, qr->width);
    ASSERT_EQ(read->height, qr->width);
    for (int y = 0; y < qr->width; ++y) {
      for (int x = 0; x < qr->width; ++x) {
        // Bit 0 of libqrencode's module byte is its colour; the higher bits carry other flags and
        // must be masked off.
        ASSERT_EQ(read->dark[y][x], (qr->data[y * qr->width + x] & 1) != 0)
            << address << " at " << x << "," << y;
      }
    }

    // One column or one row too few for the drawing: the address alone.
    const ModuleGrid grid = *findModules(*image);
    const CellSize cells = halfBlockSize(grid);
    // The second size has exactly the drawing's rows and still fails, because drawCode() wants one
    // row more.
    for (const platform::TerminalSize small : {platform::TerminalSize{cells.columns - 1, 50, 0, 0},
                                               platform::TerminalSize{100, cells.rows, 0, 0}}) {
      auto tooSmall = drawCode(*image, small, unusedDrawer, noEnvironment);
      ASSERT_TRUE(tooSmall.ok());
      EXPECT_TRUE(tooSmall->tooSmall);
      EXPECT_EQ(tooSmall->text, "");
    }
    // Both limits are inclusive: exactly the drawing's columns, and its rows plus one, are enough.
    auto justFits =
        drawCode(*image, {cells.columns, cells.rows + 1, 0, 0}, unusedDrawer, noEnvironment);
    ASSERT_TRUE(justFits.ok());
    EXPECT_FALSE(justFits->tooSmall);
  }
}

}  // namespace
}  // namespace brivon::picture
