// Keeps the static plug-in library non-empty while its folders are filled.
namespace oxphe { int placeholder() { return 0; } }
