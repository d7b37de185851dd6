// The poster's path for the downloaded code image: the body is decoded as
// PNG, else as JPEG, fitted into 260 x 260 and composited onto the canvas.
#include <cstddef>
#include <cstdint>
#include <string>

#include "poster/download.h"
#include "poster/image.h"
#include "support/fake_transport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brivon;
  client::FakeTransport transport;
  transport.on("GET /code.png", 200, std::string(reinterpret_cast<const char*>(data), size));
  auto code = poster::downloadImage(transport, "https://img.example/code.png");
  if (!code.ok()) return 0;
  const poster::Image fitted = poster::scaleImage(*code, 260, 260);
  poster::Image canvas(400, 560);
  canvas.fill({255, 255, 255, 255});
  poster::compositeOver(canvas, fitted, (400 - fitted.width) / 2, 110);
  return 0;
}
