// What the program saves before a forced end.
#include "common/forced_end.h"

namespace {

void (*installedSave)() = nullptr;

}  // namespace

void SetSaveBeforeForcedEnd(void (*save)()) { installedSave = save; }

void SaveBeforeForcedEnd() {
  if (installedSave != nullptr) installedSave();
}
