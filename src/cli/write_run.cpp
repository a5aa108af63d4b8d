#include "cli/write_run.h"

#include "model/write_batch.h"

namespace vorn {

void applyWrites(Game& game, const std::vector<FieldWrite>& writes) {
  if (writes.empty()) return;
  WriteBatch batch(game.file);
  for (const FieldWrite& write : writes) writeField(game, write);
  batch.commit();
}

}  // namespace vorn
