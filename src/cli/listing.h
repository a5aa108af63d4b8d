// The names a field path is made of, listed for shells and scripts that build paths: the
// section labels, the items of one section, or the fields of one item. Every name listed
// leads back to what it names when it is put into a path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"

namespace vorn {

struct PathNames {
  std::vector<std::string> names;  // in the order the editor shows them
  std::string error;               // why scope names nothing, when it does not
};

// scope "" lists the sections; "SECTION" the items of that section; "SECTION/ITEM" the
// fields of that item. An item or field that its name would not find (a repeated or empty
// name, a name holding "/" or a byte outside printable ASCII) is listed as "#N".
PathNames listPathNames(const Game& game, std::string_view scope);

}  // namespace vorn
