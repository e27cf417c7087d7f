#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The program's ordered list of sorting layer names, back to front. A name not in the list sorts
// where "Default" does.
class SortingLayers {
  public:
    SortingLayers() : names_{"Default"} {}
    explicit SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {}

    int index_of(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

} // namespace eng
