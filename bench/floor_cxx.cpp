// The floor of a C++ program linked as keyloom's default build is (C library dynamic, C++
// runtime and libgcc static, PIE, full RELRO, bind-now): a class with a virtual function, a
// std::string of 1 KB, written out. What it costs beyond /bin/true is the fixed price of any
// C++ program linked that way; what keyloom costs beyond it is keyloom's own.
#include <unistd.h>

#include <memory>
#include <string>

namespace {

struct Source {
  virtual ~Source() = default;
  virtual std::string Text() const = 0;
};

struct Line final : Source {
  std::string Text() const override { return std::string(1023, 'x') + '\n'; }
};

}  // namespace

int main() {
  const std::unique_ptr<Source> source = std::make_unique<Line>();
  const std::string text = source->Text();
  return write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0
                                                                                             : 1;
}
