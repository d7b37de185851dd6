#include "poster/poster.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "poster/codec.h"
#include "poster/download.h"
#include "poster/layout.h"
#include "poster/logo.h"

namespace brivon::poster {

namespace {

// Readable by everyone, as a picture to share is; writable by its owner.
constexpr unsigned kPosterMode = 0644;

Status writeAndClose(std::FILE* file, const std::string& png) {
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) return Error{std::strerror(writeErrno)};
  if (!closed) return Error{std::strerror(errno)};
  return Status::Ok();
}

}  // namespace

PosterEnv defaultPosterEnv(client::Transport& transport) {
  return PosterEnv{transport, std::nullopt, platform::tempDir()};
}

Result<PosterFaces> makePosterFaces(const Font& font) {
  auto title = font.face(kTitleSize);
  if (!title) return title.error();
  auto brand = font.face(kBrandSize);
  if (!brand) return brand.error();
  auto hint = font.face(kHintSize);
  if (!hint) return hint.error();
  return PosterFaces{std::move(*title), std::move(*brand), std::move(*hint), font};
}

namespace {

// `text` cut after as many whole characters as fit within `limit` with the
// ellipsis after them.
std::string cutWithEllipsis(const Face& face, const std::string& text, std::int64_t limit) {
  std::size_t keep = fittingPrefix(face, text, limit - textAdvance(face, kEllipsis));
  std::string cut = text.substr(0, keep) + kEllipsis;
  // Kerning against the ellipsis may still tip it over: give back
  // characters until it fits.
  while (keep > 0 && textAdvance(face, cut) > limit) {
    do {
      --keep;
    } while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80);
    cut = text.substr(0, keep) + kEllipsis;
  }
  return cut;
}

}  // namespace

FittedTitle fitTitle(const std::string& title, const PosterFaces& faces) {
  const std::int64_t limit = std::int64_t{kTitleMaxWidth} * 64;
  // Measured only as far as it matters, so that a title of any length
  // costs what the visible part costs: twice the room at full size is
  // already too wide for every smaller size.
  const std::int64_t reach = 2 * limit;
  const bool within = fittingPrefix(faces.title, title, reach) == title.size();
  const std::int64_t full = within ? textAdvance(faces.title, title) : reach + 1;
  FittedTitle fitted{faces.title, kTitleSize, title};
  if (full <= limit) return fitted;
  for (int size = titleSizeGuess(full); size >= kTitleMinSize; --size) {
    auto face = faces.font.face(size);
    if (!face) break;  // drawn with the last face that could be made
    fitted.face = std::move(*face);
    fitted.pixelSize = size;
    if (fittingPrefix(fitted.face, title, limit) == title.size()) return fitted;
  }
  fitted.text = cutWithEllipsis(fitted.face, title, limit);
  return fitted;
}

Image composePoster(const std::string& title, const Image& code, const PosterFaces& faces) {
  Image canvas(kPosterWidth, kPosterHeight);
  canvas.fill(kBackground);

  const FittedTitle fitted = fitTitle(title, faces);
  drawText(canvas, fitted.text, kCentreX, kTitleBaseline, fitted.face, kTitleColour, true);

  std::optional<Image> logo;
  std::optional<Size> logoSize;
  if (auto decoded = decodePng(logoBytes); decoded && !decoded->empty()) {
    logo = scaleImage(*decoded, kLogoBox, kLogoBox);
    logoSize = Size{logo->width, logo->height};
  }
  const int brandWidth = logo ? ceilPixels(textAdvance(faces.brand, kBrandText)) : 0;
  const PosterLayout layout = layoutPoster({code.width, code.height}, logoSize, brandWidth);

  compositeOver(canvas, code, layout.code.x, layout.code.y);
  if (logo) compositeOver(canvas, *logo, layout.logo->x, layout.logo->y);
  drawText(canvas, kBrandText, layout.brandCentreX, layout.brandBaseline, faces.brand, kBrandColour,
           true);
  drawText(canvas, kHintText, kCentreX, kHintBaseline, faces.hint, kHintColour, true);
  return canvas;
}

std::string posterPath(const std::string& dir, int codeWidth) {
  return platform::joinPath(dir, "brivon_poster_" + std::to_string(codeWidth) + ".png");
}

Result<MadePoster> makePoster(const std::string& title, const std::string& codeURL,
                              const PosterEnv& env) {
  auto code = downloadImage(env.transport, codeURL);
  if (!code) return wrap("下载二维码失败: ", code.error());

  auto font = loadChineseFont(env.fonts ? *env.fonts : platform::chineseFontCandidates());
  if (!font) return wrap("加载字体失败: ", font.error());
  auto faces = makePosterFaces(*font);
  if (!faces) return wrap("加载字体失败: ", faces.error());

  const Image fitted = scaleImage(*code, kCodeBox, kCodeBox);
  MadePoster made;
  made.canvas = composePoster(title, fitted, *faces);
  made.codeWidth = fitted.width;
  auto png = encodePng(made.canvas);
  if (!png) return wrap("保存海报失败: ", png.error());
  made.png = std::move(*png);
  made.code = std::move(*code);
  return made;
}

Result<PosterFile> writePoster(const MadePoster& made, const std::string& dir) {
  // The usual name is predictable, and the folder may be shared: the
  // poster goes to a file nobody else can have prepared, and only its
  // finished content takes the usual name.
  const std::string stem = "brivon_poster_" + std::to_string(made.codeWidth);
  auto file = platform::createUniqueFile(dir, stem, ".png", kPosterMode);
  if (!file) return wrap("创建海报文件失败: ", file.error());
  if (Status s = writeAndClose(file->file, made.png); !s) {
    (void)platform::removeFile(file->path);
    return wrap("保存海报失败: ", s.error());
  }
  const std::string usual = posterPath(dir, made.codeWidth);
  if (Status s = platform::renameFile(file->path, usual); !s) {
    return PosterFile{file->path, s.message()};
  }
  return PosterFile{usual, ""};
}

Result<PosterFile> generatePoster(const std::string& title, const std::string& codeURL,
                                  const PosterEnv& env) {
  auto made = makePoster(title, codeURL, env);
  if (!made) return made.error();
  return writePoster(*made, env.outputDir);
}

}  // namespace brivon::poster
