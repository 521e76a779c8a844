// Gives the framework test effect linked beside it the framework test editor.
#include "editor_framework_editor.h"

namespace {

const bool installed = (FrameworkTestEditor::install(), true);

}  // namespace
