// The sprite lists come from the asset folders' manifests, which must list every picture.
#include "screens/sprite_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sprites.h"

namespace {

using PairuGame::spriteFiles;

TEST(SpriteManifest, TakesPlainPngNamesAndSkipsTheRest) {
  std::vector<std::string> errors;
  const auto files = spriteFiles(
      R"({"sprites": [{"file": "a.png"}, {"file": "../up.png"}, {"file": "sub/b.png"}, {"file": "c.jpg"},
                      {"name": "no file"}, "bare.png", {"file": 3}, {"file": "d.png"}]})",
      "sprites", "m.json", errors);
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "d.png"}));
  // Of the eight entries two are taken, and each of the other six leaves one error of its own.
  EXPECT_EQ(errors.size(), 6u);

  // Here the list as a whole cannot be used: empty text, no object at the top, a missing key, a
  // value that is not a list, and broken JSON. Each gives no files and a single error.
  for (const char* bad : {"", "[]", "{\"tiles\": []}", "{\"sprites\": {}}", "{\"sprites\": [}"}) {
    // The vector is shared by all the calls, so it is emptied for the count of one to belong to
    // this text.
    errors.clear();
    EXPECT_TRUE(spriteFiles(bad, "sprites", "m.json", errors).empty()) << bad;
    ASSERT_EQ(errors.size(), 1u) << bad;
    // Searching backwards from position 0 can match only at the start, so this asks for the
    // manifest's name as a prefix.
    EXPECT_EQ(errors[0].rfind("m.json: ", 0), 0u) << errors[0];
  }
}

TEST(SpriteManifest, ListsEveryPictureOfItsFolder) {
  // The total at the end counts the whole registry, so it must start empty.
  engine::Sprites::clear();
  PairuGame::registerManifestSprites();
  size_t pictures = 0;
  for (const char* folder : {"ui", "tiles"}) {
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::path(folder)))
      if (entry.path().extension() == ".png") onDisk.insert(entry.path().stem().string());
    // Guards against an empty folder, for which the loop below would check nothing.
    EXPECT_GE(onDisk.size(), 40u) << folder;
    pictures += onDisk.size();
    for (const std::string& name : onDisk) {
      const engine::SpriteSource* sprite = engine::Sprites::find(name);
      ASSERT_NE(sprite, nullptr) << folder << "/" << name << ".png is not in " << folder << "/manifest.json";
      EXPECT_EQ(sprite->path, engine::Assets::path(std::string(folder) + "/" + name + ".png"));
    }
  }
  EXPECT_EQ(engine::Sprites::all().size(), pictures) << "a manifest lists a picture that is not there";
}

}  // namespace
