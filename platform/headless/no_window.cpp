// Stands in for the desktop back end until it is built.
namespace ml {
bool desktopBackEndAvailable() { return false; }
}  // namespace ml
