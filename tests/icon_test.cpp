// The program's icon: the icon group that the Windows executable carries, the icon that the other
// builds hold as Qt resources, and the window icon that SetIcon gives the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QSet>
#include <QWidget>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app.h"

namespace plovex {
namespace {

std::vector<std::uint8_t> ReadIconFile() {
  std::ifstream in(PLOVEX_ICON_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian fields, as the icon file and its bitmaps store them.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::uint32_t U32BigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t{b.at(at)} << 24 | b.at(at + 1) << 16 | b.at(at + 2) << 8 | b.at(at + 3);
}

constexpr std::size_t kDirectory = 6;
constexpr std::size_t kEntry = 16;

TEST(IconFile, HoldsThirteenImagesLaidOutEndToEnd) {
  const auto file = ReadIconFile();
  ASSERT_GE(file.size(), kDirectory);
  EXPECT_EQ(U16(file, 0), 0u);  // reserved
  EXPECT_EQ(U16(file, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(U16(file, 4), 13u);
  std::size_t next = kDirectory + 13 * kEntry;
  for (std::size_t i = 0; i < 13; ++i) {
    const std::size_t entry = kDirectory + i * kEntry;
    EXPECT_EQ(U32(file, entry + 12), next) << "image " << i;
    next += U32(file, entry + 8);
  }
  EXPECT_EQ(next, file.size());
}

struct IconImage {
  const char* name;
  int index;  // position in the group
  int size;   // pixels square
  int bits;   // colour bits per pixel
  bool png;
};

void PrintTo(const IconImage& image, std::ostream* out) { *out << image.name; }

class IconImageTest : public testing::TestWithParam<IconImage> {
 protected:
  void SetUp() override {
    file_ = ReadIconFile();
    ASSERT_EQ(file_.size() > kDirectory && U16(file_, 4) == 13, true);
    const IconImage& image = GetParam();
    const std::size_t entry = kDirectory + image.index * kEntry;
    size_ = U32(file_, entry + 8);
    offset_ = U32(file_, entry + 12);
    ASSERT_LE(offset_ + size_, file_.size());
    // Width and height; 0 stands for 256.
    EXPECT_EQ(file_[entry] == 0 ? 256 : file_[entry], image.size);
    EXPECT_EQ(file_[entry + 1] == 0 ? 256 : file_[entry + 1], image.size);
    EXPECT_EQ(U16(file_, entry + 4), 1u);  // planes
    EXPECT_EQ(U16(file_, entry + 6), static_cast<std::uint32_t>(image.bits));
  }

  std::vector<std::uint8_t> file_;
  std::size_t size_ = 0;
  std::size_t offset_ = 0;
};

TEST_P(IconImageTest, HasItsSizeColourDepthAndStorage) {
  const IconImage& image = GetParam();
  const auto& b = file_;
  const std::size_t at = offset_;
  if (image.png) {
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), b.begin() + at));
    EXPECT_EQ(U32BigEndian(b, at + 12), 0x49484452u);  // "IHDR"
    EXPECT_EQ(U32BigEndian(b, at + 16), 256u);
    EXPECT_EQ(U32BigEndian(b, at + 20), 256u);
    EXPECT_EQ(b[at + 24], 8);  // bits per sample
    EXPECT_EQ(b[at + 25], 6);  // red, green, blue and alpha
    return;
  }
  // BITMAPINFOHEADER, then the palette, the colour rows and the AND mask rows, bottom row first.
  const int n = image.size;
  ASSERT_EQ(U32(b, at), 40u);
  EXPECT_EQ(static_cast<int>(U32(b, at + 4)), n);
  EXPECT_EQ(static_cast<int>(U32(b, at + 8)), 2 * n);  // colour bitmap and mask
  EXPECT_EQ(U16(b, at + 12), 1u);
  EXPECT_EQ(static_cast<int>(U16(b, at + 14)), image.bits);
  EXPECT_EQ(U32(b, at + 16), 0u);  // uncompressed
  const std::uint32_t used = U32(b, at + 32);
  const std::size_t palette = image.bits == 8 ? 4 * (used == 0 ? 256 : used) : 0;
  if (image.bits == 8) {
    EXPECT_EQ(palette, 256u * 4);
  }
  const std::size_t colourRow = (n * image.bits / 8 + 3) / 4 * 4;
  const std::size_t maskRow = (n + 31) / 32 * 4;
  ASSERT_EQ(size_, 40 + palette + n * colourRow + n * maskRow);

  // The corners are clear, the middle is drawn: the AND mask is set only where the picture is not.
  const std::size_t colour = at + 40 + palette;
  const std::size_t mask = colour + n * colourRow;
  const auto masked = [&](int x, int y) { return (b[mask + (n - 1 - y) * maskRow + x / 8] & (0x80 >> x % 8)) != 0; };
  EXPECT_TRUE(masked(0, 0));
  EXPECT_TRUE(masked(n - 1, n - 1));
  EXPECT_FALSE(masked(n / 2, n / 2));
  if (image.bits == 32) {
    const auto alpha = [&](int x, int y) { return b[colour + (n - 1 - y) * colourRow + 4 * x + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(n / 2, n / 2), 255);
  } else {
    // Under the mask the colour must be black, or it would tint whatever lies behind the icon.
    const std::uint8_t corner = b[colour + (n - 1) * colourRow];
    EXPECT_EQ(U32(b, at + 40 + 4 * corner) & 0xFFFFFF, 0u);
  }
}

const IconImage kImages[] = {
    {"png256", 0, 256, 32, true},    {"rgba128", 1, 128, 32, false}, {"palette128", 2, 128, 8, false},
    {"rgba64", 3, 64, 32, false},    {"palette64", 4, 64, 8, false}, {"rgba48", 5, 48, 32, false},
    {"palette48", 6, 48, 8, false},  {"rgba32", 7, 32, 32, false},   {"palette32", 8, 32, 8, false},
    {"rgba24", 9, 24, 32, false},    {"palette24", 10, 24, 8, false}, {"rgba16", 11, 16, 32, false},
    {"palette16", 12, 16, 8, false},
};

INSTANTIATE_TEST_SUITE_P(Group, IconImageTest, testing::ValuesIn(kImages),
                         [](const testing::TestParamInfo<IconImage>& info) { return std::string(info.param.name); });

QSet<int> Widths(const QIcon& icon) {
  QSet<int> widths;
  for (const QSize& size : icon.availableSizes()) widths.insert(size.width());
  return widths;
}

// The sizes of the icon built into the executable as a resource.
const QSet<int> kResourceWidths{16, 24, 32, 48, 64};

TEST(IconResource, IsBuiltInWithEverySize) {
  QSet<int> widths;
  for (int width : kResourceWidths)
    if (!QIcon(QStringLiteral(":/DorvPlovex-%1.png").arg(width)).availableSizes().isEmpty()) widths.insert(width);
  EXPECT_EQ(widths, kResourceWidths);
}

Text Path(const QString& path) { return path.toStdU16String(); }

TEST(SetIcon, GivesTheWindowTheIconOfTheRunningExecutable) {
  QWidget window;
  ASSERT_TRUE(window.windowIcon().isNull());
  EXPECT_EQ(SetIcon(Path(QCoreApplication::applicationFilePath()), static_cast<std::intptr_t>(window.winId())), 0);
  EXPECT_EQ(Widths(window.windowIcon()), kResourceWidths);
}

TEST(SetIcon, LeavesTheWindowAsItWasForAnotherFile) {
  QWidget window;
  EXPECT_EQ(SetIcon(Path(QStringLiteral(PLOVEX_ICON_FILE)), static_cast<std::intptr_t>(window.winId())), 0);
  EXPECT_EQ(SetIcon(Path(QCoreApplication::applicationFilePath() + u'x'), static_cast<std::intptr_t>(window.winId())), 0);
  EXPECT_TRUE(window.windowIcon().isNull());
}

}  // namespace
}  // namespace plovex
