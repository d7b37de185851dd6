// The Windows opener's stand-in for the end-to-end tests. brivon.exe shows a
// page with `rundll32 url.dll,FileProtocolHandler <address>` and a file with
// `cmd /d /c start "" <path>`; the fresh home holds this program under both
// names in brivon's working folder, where Windows looks for a program
// before its system folder, so what would have been opened is recorded
// instead: the last argument, one line a call, appended to opened.txt in
// that folder (what FreshHome::opened() reads, as it reads $BROWSER's
// stand-in off Windows).
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* f = std::fopen("opened.txt", "ab");
  if (f == nullptr) return 1;
  std::fprintf(f, "%s\n", argv[argc - 1]);
  return std::fclose(f) == 0 ? 0 : 1;
}
