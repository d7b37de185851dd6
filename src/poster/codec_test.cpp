#include "poster/codec.h"

#include <chrono>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <zlib.h>

#include "poster/logo.h"
#include "support/test_images.h"

namespace brivon::poster {
namespace {

using testimg::bytes;
using testimg::makePng;
using testimg::pngChunk;

TEST(PngCodec, EncodedCanvasDecodesToTheSamePixels) {
  Image img(3, 2);
  img.set(0, 0, {1, 2, 3, 255});
  img.set(1, 0, {250, 128, 0, 10});
  img.set(2, 1, {9, 8, 7, 0});
  auto png = encodePng(img);
  ASSERT_TRUE(png.ok()) << png.message();
  auto back = decodePng(asBytes(*png));
  ASSERT_TRUE(back.ok()) << back.message();
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, img.rgba);
}

TEST(PngCodec, EncodesAnRgbaImageWithoutInterlace) {
  auto png = encodePng(Image(2, 2));
  ASSERT_TRUE(png.ok());
  // IHDR payload begins at byte 16: width, height, depth 8, colour type 6.
  EXPECT_EQ(png->substr(24, 5), bytes({8, 6, 0, 0, 0}));
}

// The image data of `png`: its IDAT chunks' payloads, joined.
std::string idatStream(const std::string& png) {
  std::string stream;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const auto byteAt = [&](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i]));
    };
    const std::uint32_t length =
        byteAt(at) << 24 | byteAt(at + 1) << 16 | byteAt(at + 2) << 8 | byteAt(at + 3);
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
    at += 12 + std::size_t{length};
  }
  return stream;
}

// Rows left as they are and zlib's fast level 3: what a poster of flat
// colour compresses best with for the time. libpng's defaults would pick a
// filter for each row of a gradient and deflate at level 6.
TEST(PngCodec, WritesUnfilteredRowsAtAFastDeflateLevel) {
  constexpr int kWidth = 64, kHeight = 16;
  Image img(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      img.set(x, y,
              {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 16),
               static_cast<std::uint8_t>(x + y), 255});
  auto png = encodePng(img);
  ASSERT_TRUE(png.ok()) << png.message();
  const std::string stream = idatStream(*png);
  ASSERT_GE(stream.size(), 2u);
  // The zlib header's FLEVEL (top two bits of its second byte) is 1 for
  // levels 2 to 5, 2 for the default.
  EXPECT_EQ(static_cast<unsigned char>(stream[1]) >> 6, 1);

  constexpr std::size_t kRowBytes = 1 + kWidth * 4;  // the filter type, then the pixels
  std::string raw(kRowBytes * kHeight, '\x7f');
  uLongf size = static_cast<uLongf>(raw.size());
  ASSERT_EQ(
      uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                 reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
      Z_OK);
  ASSERT_EQ(size, raw.size());
  for (int y = 0; y < kHeight; ++y) EXPECT_EQ(raw[y * kRowBytes], 0) << "filter of row " << y;
}

struct PngCase {
  const char* name;
  std::string file;
  std::vector<Rgba> want;  // row-major, width 2 height 1
};

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngExpansion : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngExpansion, DecodesToStoredValuesAsRgba) {
  auto img = decodePng(asBytes(GetParam().file));
  ASSERT_TRUE(img.ok()) << img.message();
  ASSERT_EQ(img->width, 2);
  ASSERT_EQ(img->height, 1);
  EXPECT_EQ(img->at(0, 0), GetParam().want[0]);
  EXPECT_EQ(img->at(1, 0), GetParam().want[1]);
}

// gAMA 0.2 would brighten every value if it were applied.
std::string gamma02() { return pngChunk("gAMA", bytes({0, 0, 0x4e, 0x20})); }

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngExpansion,
    ::testing::Values(
        PngCase{"RgbWithGamma",
                makePng(2, 1, 8, 2, {bytes({100, 150, 200, 10, 20, 30})}, gamma02()),
                {{100, 150, 200, 255}, {10, 20, 30, 255}}},
        PngCase{"RgbaWithGamma",
                makePng(2, 1, 8, 6, {bytes({100, 150, 200, 77, 1, 2, 3, 0})}, gamma02()),
                {{100, 150, 200, 77}, {1, 2, 3, 0}}},
        PngCase{"Grey", makePng(2, 1, 8, 0, {bytes({0, 90})}), {{0, 0, 0, 255}, {90, 90, 90, 255}}},
        PngCase{"GreyAlpha",
                makePng(2, 1, 8, 4, {bytes({90, 128, 255, 0})}),
                {{90, 90, 90, 128}, {255, 255, 255, 0}}},
        PngCase{"PaletteWithTransparency",
                makePng(2, 1, 8, 3, {bytes({1, 0})},
                        pngChunk("PLTE", bytes({10, 20, 30, 40, 50, 60})) +
                            pngChunk("tRNS", bytes({255, 64}))),
                {{40, 50, 60, 64}, {10, 20, 30, 255}}},
        PngCase{"TwoBitGrey",
                makePng(2, 1, 2, 0, {bytes({0b01110000})}),
                {{85, 85, 85, 255}, {255, 255, 255, 255}}},
        PngCase{"SixteenBitKeepsTheHighByte",
                makePng(2, 1, 16, 2,
                        {bytes({0x12, 0xff, 0x34, 0x00, 0x56, 0x80, 0, 0, 0, 0, 0xff, 0xff})}),
                {{0x12, 0x34, 0x56, 255}, {0, 0, 255, 255}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngCodec, RejectsWhatIsNotAWholePng) {
  const std::string good = makePng(2, 1, 8, 2, {bytes({1, 2, 3, 4, 5, 6})});
  const std::string cases[] = {"", "not a png at all", good.substr(0, good.size() / 2),
                               testimg::gif1x1()};
  for (const auto& c : cases) EXPECT_FALSE(decodePng(asBytes(c)).ok()) << c.size();
}

// The chunks' CRC-32s vouch for the compressed bytes, so a zlib stream
// whose own Adler-32 is wrong decodes, while a byte changed under a chunk's
// CRC is refused.
TEST(PngCodec, TrustsTheChunkChecksumsOverZlibs) {
  const std::string raw = bytes({0, 100, 150, 200, 10, 20, 30});  // filter 0, two RGB pixels
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                     reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size())),
            Z_OK);
  packed.resize(size);
  std::string ihdr;
  testimg::putU32(ihdr, 2);
  testimg::putU32(ihdr, 1);
  ihdr += bytes({8, 2, 0, 0, 0});
  const auto png = [&](const std::string& idat) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) +
           pngChunk("IEND", "");
  };

  std::string wrongAdler = packed;
  wrongAdler.back() ^= 0x01;
  auto img = decodePng(asBytes(png(wrongAdler)));
  ASSERT_TRUE(img.ok()) << img.message();
  EXPECT_EQ(img->at(0, 0), (Rgba{100, 150, 200, 255}));
  EXPECT_EQ(img->at(1, 0), (Rgba{10, 20, 30, 255}));

  std::string changed = png(packed);
  changed[8 + 25 + 8 + 2] ^= 0x01;  // signature, IHDR chunk, IDAT's length and type
  EXPECT_FALSE(decodePng(asBytes(changed)).ok());
}

TEST(PngCodec, RejectsACorruptChecksum) {
  std::string file = makePng(2, 1, 8, 2, {bytes({1, 2, 3, 4, 5, 6})});
  file[29] ^= 0x01;  // inside the IHDR CRC
  EXPECT_FALSE(decodePng(asBytes(file)).ok());
}

TEST(Logo, IsA95By107OpaquePngThatFitsAs19By22) {
  // Colour type 2 (RGB), depth 8, no interlace, straight from the header.
  ASSERT_GT(logoBytes.size(), 33u);
  EXPECT_EQ(logoBytes[24], 8);
  EXPECT_EQ(logoBytes[25], 2);
  EXPECT_EQ(logoBytes[28], 0);
  auto logo = decodePng(logoBytes);
  ASSERT_TRUE(logo.ok()) << logo.message();
  EXPECT_EQ(logo->width, 95);
  EXPECT_EQ(logo->height, 107);
  const Image fitted = scaleImage(*logo, 22, 22);
  EXPECT_EQ(fitted.width, 19);
  EXPECT_EQ(fitted.height, 22);
}

TEST(JpegCodec, DecodesColourAndGreyAsOpaqueRgba) {
  Image src(16, 16);
  src.fill({200, 40, 90, 255});
  for (bool grey : {false, true}) {
    auto img = decodeJpeg(asBytes(testimg::makeJpeg(src, grey)));
    ASSERT_TRUE(img.ok()) << img.message();
    EXPECT_EQ(img->width, 16);
    EXPECT_EQ(img->height, 16);
    const Rgba p = img->at(8, 8);
    const Rgba want = grey ? Rgba{200, 200, 200, 255} : Rgba{200, 40, 90, 255};
    EXPECT_NEAR(p.r, want.r, 4) << grey;
    EXPECT_NEAR(p.g, want.g, 4) << grey;
    EXPECT_NEAR(p.b, want.b, 4) << grey;
    EXPECT_EQ(p.a, 255);
  }
}

TEST(JpegCodec, ConvertsAdobeCmykToRgb) {
  // Stored (inverted) bytes for no cyan, full magenta, full yellow, no black.
  const unsigned char red[4] = {255, 0, 0, 255};
  auto img = decodeJpeg(asBytes(testimg::makeCmykJpeg(8, 8, red)));
  ASSERT_TRUE(img.ok()) << img.message();
  const Rgba p = img->at(4, 4);
  EXPECT_GE(p.r, 250);
  EXPECT_LE(p.g, 5);
  EXPECT_LE(p.b, 5);
  EXPECT_EQ(p.a, 255);
}

TEST(JpegCodec, RejectsGarbageTruncationAndOtherFormats) {
  const std::string good = testimg::makeJpeg(testimg::codePattern(64, 64));
  ASSERT_TRUE(decodeJpeg(asBytes(good)).ok());
  const std::string cases[] = {"", "\xff\xd8\xff", good.substr(0, good.size() / 2),
                               testimg::gif1x1(), makePng(2, 1, 8, 2, {bytes({1, 2, 3, 4, 5, 6})})};
  for (const auto& c : cases) EXPECT_FALSE(decodeJpeg(asBytes(c)).ok()) << c.size();
}

// A few scans more than a progressive file needs decode; a scan bomb is
// refused early instead of keeping the decoder busy for minutes.
TEST(JpegCodec, BoundsProgressiveScans) {
  auto normal = decodeJpeg(asBytes(testimg::progressiveJpegWithExtraScans(64, 64, 20)));
  ASSERT_TRUE(normal.ok()) << normal.message();
  EXPECT_EQ(normal->width, 64);

  const std::string bomb = testimg::progressiveJpegWithExtraScans(64, 64, 5000);
  const auto start = std::chrono::steady_clock::now();
  auto refused = decodeJpeg(asBytes(bomb));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.message(), "jpeg: JPEG has more than 100 scans");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// A compressed text chunk that inflates to 64 MiB is skipped, not
// allocated: the picture still decodes, and quickly.
TEST(PngCodec, SkipsATextChunkBomb) {
  const std::string zeros(std::size_t{64} << 20, '\0');
  uLongf size = compressBound(static_cast<uLong>(zeros.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(zeros.size()));
  packed.resize(size);
  const std::string chunk = testimg::pngChunk("zTXt", std::string("k\0\0", 3) + packed);
  const auto start = std::chrono::steady_clock::now();
  auto img = decodePng(asBytes(makePng(1, 1, 8, 2, {bytes({0, 1, 2})}, chunk)));
  ASSERT_TRUE(img.ok()) << img.message();
  EXPECT_EQ(img->at(0, 0).b, 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
}  // namespace brivon::poster
