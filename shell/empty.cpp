// Keeps the game library non-empty while its folders fill up.
namespace sowar {
int gameLibraryAnchor() { return 0; }
}  // namespace sowar
