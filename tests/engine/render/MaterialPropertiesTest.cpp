/*
 * Fills two property blocks alike, then drives one through the batch calls and the other through
 * one call per id. The floats read are compared before anything is written, and after the writes
 * the two entry lists are compared position by position, so the order of the entries counts as
 * well as their contents.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/MaterialProperties.h"

namespace {

using engine::MaterialProperties;

// The batch calls answer what one call per id answers, whatever the block already holds: nothing,
// the ids in order, out of order, with gaps, or one of them as a texture.
TEST(MaterialProperties, BatchReadsAndWritesAgreeWithOneCallPerId) {
    const std::array<int, 4> ids = {10, 11, 12, 13};
    const std::array<float, 4> values = {1, 2, 3, 4};
    struct Case {
        const char* name;
        void (*fill)(MaterialProperties&);
    };
    const Case cases[] = {
        {"empty", [](MaterialProperties&) {}},
        {"in order after another",
         [](MaterialProperties& p) {
             p.SetFloat(99, 7);
             for (int id : {10, 11, 12, 13}) p.SetFloat(id, 0.5f);
         }},
        {"reversed",
         [](MaterialProperties& p) {
             for (int id : {13, 12, 11, 10}) p.SetFloat(id, 0.25f);
         }},
        {"gaps",
         [](MaterialProperties& p) {
             // Ids 10 and 12 have no entry here, so the batch meets missing ids beside present
             // ones, with an unrelated id stored between them.
             p.SetFloat(11, 6);
             p.SetFloat(50, 8);
             p.SetFloat(13, 9);
         }},
        {"a texture among them",
         [](MaterialProperties& p) {
             for (int id : {10, 11}) p.SetFloat(id, 5);
             p.SetTexture(12, std::make_shared<engine::Texture>(1, 1));
             p.SetFloat(13, 5);
         }},
    };
    for (const Case& c : cases) {
        MaterialProperties batch, single;
        c.fill(batch);
        c.fill(single);
        // Reading has to come before SetFloats, which would overwrite the starting contents that
        // each case sets up.
        std::array<float, 4> read{};
        batch.GetFloats(ids, read);
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(read[i], single.GetFloat(ids[i])) << c.name << " " << i;
        batch.SetFloats(ids, values);
        for (size_t i = 0; i < ids.size(); ++i) single.SetFloat(ids[i], values[i]);
        // Stops the test on a mismatch, because the loop below indexes both lists by the size of
        // the batch's list.
        ASSERT_EQ(batch.Entries().size(), single.Entries().size()) << c.name;
        for (size_t i = 0; i < batch.Entries().size(); ++i) {
            const auto &a = batch.Entries()[i], &b = single.Entries()[i];
            EXPECT_EQ(a.id, b.id) << c.name;
            EXPECT_EQ(a.kind, b.kind) << c.name;
            EXPECT_EQ(a.value[0], b.value[0]) << c.name;
            EXPECT_EQ(a.texture, b.texture) << c.name;
        }
    }
}

}  // namespace
