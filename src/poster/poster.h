// Composing the 400 x 560 sharing poster around an activity's code image.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "client/http.h"
#include "platform/fonts.h"
#include "poster/font.h"
#include "poster/image.h"
#include "poster/layout.h"

namespace brivon::poster {

struct PosterEnv {
  client::Transport& transport;  // for the code image download
  // Tried in order; nullopt asks the platform, and only once a poster is
  // actually being drawn (the font search scans the installed fonts).
  std::optional<std::vector<platform::FontCandidate>> fonts;
  std::string outputDir;  // the user's temp dir in production
};

// The production environment: the platform's font candidates and the
// user's temporary directory.
PosterEnv defaultPosterEnv(client::Transport& transport);

struct PosterFaces {
  Face title;  // 24 px
  Face brand;  // 18 px
  Face hint;   // 12 px
  Font font;   // the three faces' font, for a title drawn smaller
};

Result<PosterFaces> makePosterFaces(const Font& font);

// The title as the poster draws it, centred within the margins.
struct FittedTitle {
  Face face;
  int pixelSize = kTitleSize;
  std::string text;
};

// `title` unchanged in the 24 px face when its advance fits within
// kTitleMaxWidth; otherwise unchanged at the largest smaller size, down to
// kTitleMinSize, at which it fits; otherwise at kTitleMinSize (or the
// smallest size a face could be made at), cut after as many whole
// characters as fit with "…" after them.
FittedTitle fitTitle(const std::string& title, const PosterFaces& faces);

// Draws title, code image, brand row and hint on a white canvas. `code` is
// the image already fitted into 260 x 260.
Image composePoster(const std::string& title, const Image& code, const PosterFaces& faces);

// "brivon_poster_<placed code width>.png" in `dir`.
std::string posterPath(const std::string& dir, int codeWidth);

// Where a poster was written.
struct PosterFile {
  std::string path;  // the file holding the poster
  // Empty, or why the poster could not take its usual name (the rename's
  // error, "rename <usual path>: <reason>"); `path` is then the fresh
  // file's own name.
  std::string notRenamed;
};

// A poster composed and encoded, with the code image it was made around.
struct MadePoster {
  Image code;         // as downloaded, before fitting
  Image canvas;       // the poster
  std::string png;    // the poster as PNG
  int codeWidth = 0;  // the code's width as placed on the poster
};

// Downloads the code image and composes the poster; fails with
// "下载二维码失败: %w", "加载字体失败: %w" or "保存海报失败: %w" (encoding).
Result<MadePoster> makePoster(const std::string& title, const std::string& codeURL,
                              const PosterEnv& env);

// Writes a made poster into `dir` as generatePoster() describes; fails with
// "创建海报文件失败: %w" or "保存海报失败: %w".
Result<PosterFile> writePoster(const MadePoster& made, const std::string& dir);

// Downloads the code image, composes the poster and writes it as PNG: to a
// fresh file of its own in env.outputDir ("brivon_poster_<w>-<pid>-<16 hex
// digits>.png", created exclusively, 0644 minus the umask), which then
// takes the name posterPath() by rename. Whatever stood at that name (an
// older poster, a planted link or hard link) is replaced, never written
// through. When the rename is refused (another user's file there in a
// folder with the sticky bit), the poster stays under its fresh name and
// `notRenamed` says why. Fails with "下载二维码失败: %w", "加载字体失败: %w",
// "创建海报文件失败: %w" or "保存海报失败: %w"; a file that failed to be
// written whole is removed.
Result<PosterFile> generatePoster(const std::string& title, const std::string& codeURL,
                                  const PosterEnv& env);

}  // namespace brivon::poster
