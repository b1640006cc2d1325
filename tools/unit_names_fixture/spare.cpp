// An anonymous-namespace struct of the same name as one in helpers.cpp.
namespace {
struct Spare {
    int other = 1;
};
}  // namespace
