// The layers of the program include only the layers they build on. The build links
// each layer only to those, but every source sees one include root, so a header of
// any layer would still be found: this check reads the includes, against the table
// of layers that CMakeLists.txt writes once for the build and for this check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tp {
namespace {

namespace fs = std::filesystem;

// One layer of the table: its name, its folder from the project's folder (a program:
// its source file), and the layers below it that it builds on.
struct Layer {
  std::string name;
  std::string path;
  std::vector<std::string> links;
};

// The table as CMake passes it: "name path link link..." for each layer, lowest
// first, a comma between layers.
std::vector<Layer> read_table(std::string_view text) {
  std::vector<Layer> layers;
  std::stringstream rows{std::string(text)};
  for (std::string row; std::getline(rows, row, ',');) {
    std::stringstream words(row);
    Layer layer;
    words >> layer.name >> layer.path;
    for (std::string link; words >> link;) layer.links.push_back(link);
    if (!layer.name.empty()) layers.push_back(layer);
  }
  return layers;
}

class LayerMap {
 public:
  explicit LayerMap(std::vector<Layer> layers) : layers_(std::move(layers)) {
    // Lowest first, so the layers a layer reaches are known before it: its own, those
    // it builds on and those they reach.
    for (size_t i = 0; i < layers_.size(); ++i) {
      std::vector<bool> reached(layers_.size(), false);
      reached[i] = true;
      for (const std::string& link : layers_[i].links) {
        std::optional<size_t> below = index_of(link);
        if (!below || *below >= i) {
          problems_.push_back("the layer " + layers_[i].name + " builds on " + link + ", which is no layer below it");
          continue;
        }
        for (size_t j = 0; j < *below + 1; ++j) reached[j] = reached[j] || reaches_[*below][j];
      }
      reaches_.push_back(reached);
    }
  }

  size_t size() const { return layers_.size(); }
  const Layer& operator[](size_t i) const { return layers_[i]; }
  std::optional<size_t> index_of(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
      if (layers_[i].name == name) return i;
    }
    return std::nullopt;
  }
  // What is wrong with the table itself: a layer building on one not below it.
  const std::vector<std::string>& problems() const { return problems_; }

  // The layer a path lies in: the program whose source it is, or the layer of the
  // longest folder that holds it ("src/console/terminal/x.h" is the terminal's, not
  // the console's); nothing for a path outside every layer.
  std::optional<size_t> layer_of(std::string_view path) const {
    std::optional<size_t> found;
    for (size_t i = 0; i < layers_.size(); ++i) {
      const std::string& own = layers_[i].path;
      bool inside = path == own || (path.starts_with(own) && path.size() > own.size() && path[own.size()] == '/');
      if (inside && (!found || own.size() > layers_[*found].path.size())) found = i;
    }
    return found;
  }

  bool may_include(size_t own, size_t reached) const { return reaches_[own][reached]; }

 private:
  std::vector<Layer> layers_;
  std::vector<std::vector<bool>> reaches_;  // [a][b]: a source of a may include a header of b
  std::vector<std::string> problems_;
};

struct Include {
  std::string file;  // from the project's folder
  int line;
  std::string header;    // as written
  std::string resolved;  // the file it names, from the project's folder; empty when none
};

// What is wrong with the includes: each include of a file in no layer, of a header
// that is no file or lies in no layer, or of a layer its own does not build on.
std::vector<std::string> wrong_includes(const LayerMap& layers, const std::vector<Include>& includes) {
  std::vector<std::string> wrong;
  for (const Include& include : includes) {
    std::string where = include.file + ":" + std::to_string(include.line) + " includes \"" + include.header + "\"";
    std::optional<size_t> own = layers.layer_of(include.file);
    if (!own) {
      wrong.push_back(where + ", but " + include.file + " lies in no layer");
      continue;
    }
    if (include.resolved.empty()) {
      wrong.push_back(where + ", which is in neither src/ nor the project's folder");
      continue;
    }
    std::optional<size_t> reached = layers.layer_of(include.resolved);
    if (!reached) {
      wrong.push_back(where + ", which lies in no layer");
    } else if (!layers.may_include(*own, *reached)) {
      wrong.push_back(where + " of the layer " + layers[*reached].name + ", which " + layers[*own].name +
                      " does not build on");
    }
  }
  return wrong;
}

// The quoted includes of every source of src/ and app/, each header found as the
// compiler finds it: in src/, else in the project's folder.
std::vector<Include> includes_of_the_sources(const fs::path& root) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  for (const char* folder : {"src", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (!std::regex_search(text, match, quoted)) continue;
        std::string header = match[1];
        std::string resolved;
        for (const std::string& candidate : {"src/" + header, header}) {
          if (fs::is_regular_file(root / candidate)) {
            resolved = candidate;
            break;
          }
        }
        found.push_back({file, line, header, resolved});
      }
    }
  }
  return found;
}

const LayerMap& the_layers() {
  static const LayerMap layers(read_table(TALLYPICK_LAYER_TABLE));
  return layers;
}

TEST(Layers, NoIncludeReachesALayerItsOwnDoesNotBuildOn) {
  ASSERT_TRUE(the_layers().problems().empty()) << the_layers().problems().front();
  std::vector<Include> includes = includes_of_the_sources(TALLYPICK_SOURCE_DIR);
  ASSERT_GT(includes.size(), 50u) << "the sources were not found";
  for (const std::string& wrong : wrong_includes(the_layers(), includes)) ADD_FAILURE() << wrong;
}

TEST(Layers, EveryPathHasTheLayerOfItsFolder) {
  struct Case {
    std::string_view path;
    std::optional<std::string_view> layer;
  };
  for (const Case& c : {Case{"src/console/screen.h", "console"}, {"src/console/terminal/frame_writer.h", "terminal"},
                        {"src/season/season.h", "season"}, {"src/entry/score_form.h", "entry"},
                        {"src/console/web/web_backend.h", "web"}, {"app/run_program.h", "app"},
                        {"app/main.cpp", "command"}, {"app/web_main.cpp", "page"},
                        {"src/consoles/x.h", std::nullopt}, {"src/screen.h", std::nullopt},
                        {"console/screen.h", std::nullopt}}) {
    std::optional<size_t> layer = the_layers().layer_of(c.path);
    std::optional<std::string_view> name;
    if (layer) name = the_layers()[*layer].name;
    EXPECT_EQ(name, c.layer) << c.path;
  }
}

// The terminal and the web page are devices of the console: no layer reaches them,
// they do not reach each other, and only the program of each starts it.
TEST(Layers, OnlyItsOwnProgramReachesADevice) {
  struct Device {
    std::string_view name;
    std::string_view program;
  };
  for (const Device& device : {Device{"terminal", "command"}, Device{"web", "page"}}) {
    std::optional<size_t> reached = the_layers().index_of(device.name);
    ASSERT_TRUE(reached) << device.name;
    for (size_t own = 0; own < the_layers().size(); ++own) {
      std::string_view name = the_layers()[own].name;
      bool allowed = name == device.name || name == device.program;
      EXPECT_EQ(the_layers().may_include(own, *reached), allowed) << name << " and the device " << device.name;
    }
  }
}

// The check itself, on a small table of its own: two layers, one above the other and
// holding a third in a folder of its own, a device below each of two programs.
constexpr std::string_view kSmallTable =
    "low lib/low,high lib/high low,top lib/high/top high,"
    "pad lib/low/pad low,pen lib/low/pen low,"
    "tool tools/tool.cpp top pad,script tools/script.cpp high pen";

TEST(LayerCheck, ReachesWhatALayerBuildsOnDirectlyOrThroughAnother) {
  LayerMap layers(read_table(kSmallTable));
  ASSERT_TRUE(layers.problems().empty()) << layers.problems().front();
  struct Case {
    std::string_view own, reached;
    bool allowed;
  };
  for (const Case& c : {Case{"low", "low", true}, {"high", "low", true}, {"low", "high", false},
                        {"top", "high", true}, {"top", "low", true}, {"high", "top", false},
                        {"pad", "low", true}, {"low", "pad", false}, {"high", "pad", false}, {"top", "pad", false},
                        {"pad", "pen", false}, {"pen", "pad", false}, {"tool", "pad", true},
                        {"tool", "low", true}, {"tool", "pen", false}, {"script", "pen", true},
                        {"script", "top", false}, {"tool", "script", false}}) {
    std::optional<size_t> own = layers.index_of(c.own), reached = layers.index_of(c.reached);
    ASSERT_TRUE(own && reached) << c.own << " " << c.reached;
    EXPECT_EQ(layers.may_include(*own, *reached), c.allowed) << c.own << " including " << c.reached;
  }
}

TEST(LayerCheck, APathLiesInTheLayerOfItsLongestFolder) {
  LayerMap layers(read_table(kSmallTable));
  struct Case {
    std::string_view path;
    std::optional<std::string_view> layer;
  };
  for (const Case& c : {Case{"lib/low/a.h", "low"}, {"lib/low/pad/a.h", "pad"}, {"lib/low/pad/deep/a.h", "pad"},
                        {"lib/high/top/a.h", "top"}, {"lib/lowest/a.h", std::nullopt},
                        {"lib/low", "low"}, {"tools/tool.cpp", "tool"}, {"tools/tool.cpp.orig", std::nullopt},
                        {"tools/other.cpp", std::nullopt}, {"a.h", std::nullopt}, {"", std::nullopt}}) {
    std::optional<size_t> layer = layers.layer_of(c.path);
    std::optional<std::string_view> name;
    if (layer) name = layers[*layer].name;
    EXPECT_EQ(name, c.layer) << c.path;
  }
}

TEST(LayerCheck, NamesEveryWrongIncludeAndNoRightOne) {
  LayerMap layers(read_table(kSmallTable));
  std::vector<Include> includes = {
      {"lib/high/a.cpp", 1, "high/a.h", "lib/high/a.h"},         // its own layer
      {"lib/high/a.cpp", 2, "low/b.h", "lib/low/b.h"},           // below
      {"tools/tool.cpp", 3, "low/pad/p.h", "lib/low/pad/p.h"},   // a program and its device
      {"lib/low/b.cpp", 4, "high/a.h", "lib/high/a.h"},          // above
      {"lib/high/a.cpp", 5, "low/pad/p.h", "lib/low/pad/p.h"},   // a device
      {"lib/low/pen/q.cpp", 6, "low/pad/p.h", "lib/low/pad/p.h"},  // the other device
      {"tools/script.cpp", 7, "high/top/t.h", "lib/high/top/t.h"},  // beside, not below
      {"lib/high/a.cpp", 8, "gone.h", ""},                       // no such file
      {"lib/high/a.cpp", 9, "docs/x.h", "docs/x.h"},             // outside the layers
      {"elsewhere/x.cpp", 10, "low/b.h", "lib/low/b.h"},         // a file of no layer
  };
  std::vector<std::string> wrong = wrong_includes(layers, includes);
  std::vector<std::string> expected = {
      "lib/low/b.cpp:4 includes \"high/a.h\" of the layer high, which low does not build on",
      "lib/high/a.cpp:5 includes \"low/pad/p.h\" of the layer pad, which high does not build on",
      "lib/low/pen/q.cpp:6 includes \"low/pad/p.h\" of the layer pad, which pen does not build on",
      "tools/script.cpp:7 includes \"high/top/t.h\" of the layer top, which script does not build on",
      "lib/high/a.cpp:8 includes \"gone.h\", which is in neither src/ nor the project's folder",
      "lib/high/a.cpp:9 includes \"docs/x.h\", which lies in no layer",
      "elsewhere/x.cpp:10 includes \"low/b.h\", but elsewhere/x.cpp lies in no layer",
  };
  EXPECT_EQ(wrong, expected);
}

TEST(LayerCheck, ATableBuildsOnlyOnLayersBelow) {
  struct Case {
    std::string_view table;
    size_t problems;
  };
  for (const Case& c : {Case{kSmallTable, 0}, {"a x b,b y", 1}, {"a x a", 1}, {"a x,b y a nothing", 1},
                        {"a x,b y a,c z b a", 0}}) {
    EXPECT_EQ(LayerMap(read_table(c.table)).problems().size(), c.problems) << c.table;
  }
}

}  // namespace
}  // namespace tp
