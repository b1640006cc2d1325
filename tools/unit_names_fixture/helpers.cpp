// File-local names of several kinds, none shared with the other files.
#include <vector>

namespace {
struct Spare {
    int value = 0;
    static int count();  // a member: not file-local at namespace scope
};
using Spares = std::vector<Spare>;
constexpr int kLimit = 4;
const char* const kText = "int fake() { return 0; }";  // a literal is no code
int firstSpare(const Spares& spares) { return spares.empty() ? 0 : spares[0].value; }
SETUP(firstSpare)->Args({1, 2})->Unit(3);  // a macro's call chain declares nothing
}  // namespace

namespace game {
namespace {
void tick() {}
}  // namespace
static const int kTicks[] = {1, 2};
int shared(int);  // declared outside any anonymous namespace: not file-local
}  // namespace game

int Spare::count() { return kLimit; }
/* static int commented(); */
