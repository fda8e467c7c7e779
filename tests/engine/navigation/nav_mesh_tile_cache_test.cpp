#include "engine/navigation/nav_mesh_tile_cache.h"
#include "tests/engine/navigation/navigation_fixture.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace {

using engine::NavMeshTileCache;
using engine::NavMeshTileData;
using testing_support::NavigationFixture;

NavMeshTileCache::Key KeyOf(std::initializer_list<unsigned char> bytes) {
    std::vector<std::byte> input;
    for (const unsigned char b : bytes)
        input.push_back(static_cast<std::byte>(b));
    return NavMeshTileCache::Key(std::move(input));
}

NavMeshTileData TileOf(size_t size, unsigned char fill) {
    const std::vector<unsigned char> bytes(size, fill);
    return NavMeshTileData::CopyOf(bytes);
}

TEST(NavMeshTileCacheTest, FindsOnlyTheExactInputAndCopiesItsTile) {
    NavMeshTileCache cache;
    cache.Store(KeyOf({1, 2, 3}), TileOf(16, 7));
    cache.Store(KeyOf({4}), NavMeshTileData{}); // a tile without polygons is kept too

    std::optional<NavMeshTileData> found = cache.Find(KeyOf({1, 2, 3}));
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->Size(), 16);
    EXPECT_EQ(found->Bytes()[15], 7);
    // Each find is a copy of its own, for the mesh to take over.
    const std::optional<NavMeshTileData> again = cache.Find(KeyOf({1, 2, 3}));
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(again->Bytes().data(), found->Bytes().data());

    const std::optional<NavMeshTileData> empty = cache.Find(KeyOf({4}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Empty());

    for (const auto& other : {KeyOf({1, 2}), KeyOf({1, 2, 3, 0}), KeyOf({1, 2, 4}), KeyOf({})})
        EXPECT_FALSE(cache.Find(other).has_value());
    EXPECT_EQ(cache.Hits(), 3u);
    EXPECT_EQ(cache.Misses(), 4u);
}

TEST(NavMeshTileCacheTest, StaysWithinItsCapacityDroppingTheLeastRecentlyUsed) {
    NavMeshTileCache probe;
    probe.Store(KeyOf({0}), TileOf(1000, 0));
    const size_t entry = probe.Bytes();

    NavMeshTileCache cache(entry * 3);
    for (unsigned char i = 0; i < 3; ++i)
        cache.Store(KeyOf({i}), TileOf(1000, i));
    ASSERT_TRUE(cache.Find(KeyOf({0})).has_value()); // 0 is now the most recently used
    cache.Store(KeyOf({3}), TileOf(1000, 3));
    EXPECT_LE(cache.Bytes(), cache.Capacity());
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_FALSE(cache.Find(KeyOf({1})).has_value());
    for (const unsigned char kept : {0, 2, 3})
        EXPECT_TRUE(cache.Find(KeyOf({kept})).has_value()) << int(kept);

    // Storing the same input again replaces its tile instead of keeping two.
    cache.Store(KeyOf({2}), TileOf(1000, 9));
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Find(KeyOf({2}))->Bytes()[0], 9);

    // A tile bigger than the whole capacity is not kept; shrinking drops the oldest.
    cache.Store(KeyOf({5}), TileOf(entry * 4, 5));
    EXPECT_FALSE(cache.Find(KeyOf({5})).has_value());
    cache.SetCapacity(entry);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(cache.Find(KeyOf({2})).has_value());
    cache.SetCapacity(0);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

// Levels as the generator lays them: 10 m pieces of track from the same start, then a finish piece of
// another shape, at a distance that differs from level to level.
class NavMeshTileReuseTest : public NavigationFixture {
protected:
    using TileBytes = std::map<std::pair<int, int>, std::vector<unsigned char>>;

    void LayLevel(int pieces) {
        for (engine::GameObject* piece : pieces_)
            engine::Destroy(piece);
        pieces_.clear();
        for (int i = 0; i <= pieces; ++i) {
            const bool finish = i == pieces;
            engine::NavMeshSource* source =
                AddBox({0.f, -0.5f, 10.f * static_cast<float>(i) + 5.f}, {finish ? 14.f : 10.f, 1.f, 10.f});
            pieces_.push_back(&source->gameObject());
        }
        Step(); // the destroyed pieces go
    }

    // The mesh's tiles as the crowd walks them: Detour's data with its links to the neighbours.
    TileBytes MeshTiles() {
        TileBytes tiles;
        const dtNavMesh* mesh = World().Query()->getAttachedNavMesh();
        for (int i = 0; i < mesh->getMaxTiles(); ++i) {
            const dtMeshTile* tile = mesh->getTile(i);
            if (!tile || !tile->header) continue;
            tiles[{tile->header->x, tile->header->y}].assign(tile->data, tile->data + tile->dataSize);
        }
        return tiles;
    }

    TileBytes ColdBuild() {
        World().TileCache().Clear();
        const size_t hits = World().TileCache().Hits();
        EXPECT_TRUE(Surface().BuildNavMesh());
        EXPECT_EQ(World().TileCache().Hits(), hits);
        return MeshTiles();
    }

    static void ExpectSameTiles(const TileBytes& actual, const TileBytes& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (const auto& [at, bytes] : expected) {
            const auto found = actual.find(at);
            ASSERT_NE(found, actual.end()) << "tile " << at.first << "," << at.second;
            EXPECT_TRUE(found->second == bytes) << "tile " << at.first << "," << at.second << " differs";
        }
    }

    std::vector<engine::GameObject*> pieces_;
};

TEST_F(NavMeshTileReuseTest, TheNextLevelReusesTheSharedTilesAndBuildsTheSameMesh) {
    LayLevel(20);
    ASSERT_TRUE(Surface().BuildNavMesh());
    const size_t built = World().TileCache().Misses();

    LayLevel(24);
    const size_t hitsBefore = World().TileCache().Hits(), missesBefore = World().TileCache().Misses();
    ASSERT_TRUE(Surface().BuildNavMesh());
    const TileBytes warm = MeshTiles();
    const size_t reused = World().TileCache().Hits() - hitsBefore;
    const size_t rebuilt = World().TileCache().Misses() - missesBefore;
    // The track up to the old finish is the same; from there on the tiles are new.
    EXPECT_GE(reused, built - 3);
    EXPECT_GE(rebuilt, 3u);
    EXPECT_EQ(reused + rebuilt, warm.size());

    ExpectSameTiles(warm, ColdBuild());
    // Walked on, the warm mesh leads where the cold one does: along the whole track to the finish.
    engine::NavMeshAgent* agent = AddAgent({0.f, 0.f, 2.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 245.f}));
    ASSERT_TRUE(RunUntilArrived(*agent, 6000));
    EXPECT_LT(Flat(agent->transform().Position(), {6.f, 0.f, 245.f}), 0.2f);
    EXPECT_EQ(agent->PathStatus(), engine::NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTileReuseTest, CarvedTilesAreNotKeptAndThePlainOnesComeBack) {
    LayLevel(8);
    ASSERT_TRUE(Surface().BuildNavMesh());
    const TileBytes plain = MeshTiles();
    const engine::NavMeshTileCache& cache = World().TileCache();
    const size_t kept = cache.Count();

    engine::NavMeshObstacle* block = AddObstacle({0.f, 1.f, 40.f}, {4.f, 2.f, 4.f});
    Step();
    ASSERT_FALSE(World().SamplePosition({0.f, 0.f, 40.f}, 0.3f).has_value());
    EXPECT_EQ(cache.Count(), kept) << "a carved tile holds the obstacle's place: it is not kept";

    // Gone, the obstacle leaves the plain tiles behind, from the cache.
    const size_t hits = cache.Hits();
    engine::Destroy(&block->gameObject());
    Step(2);
    EXPECT_GT(cache.Hits(), hits);
    EXPECT_TRUE(World().SamplePosition({0.f, 0.f, 40.f}, 0.3f).has_value());
    ASSERT_TRUE(Surface().BuildNavMesh());
    ExpectSameTiles(MeshTiles(), plain);

    // Built with an obstacle standing, the plain tiles come from the cache and the carved ones are made
    // as a cold build makes them.
    AddObstacle({0.f, 1.f, 40.f}, {4.f, 2.f, 4.f});
    Step();
    ASSERT_TRUE(Surface().BuildNavMesh());
    const TileBytes carved = MeshTiles();
    EXPECT_FALSE(World().SamplePosition({0.f, 0.f, 40.f}, 0.3f).has_value());
    ExpectSameTiles(carved, ColdBuild());
}

TEST_F(NavMeshTileReuseTest, OtherSettingsBuildTheirOwnTiles) {
    // A radius that gives the same voxel grid and erosion still goes into the tiles' headers.
    Surface().voxelSize = 0.25f;
    LayLevel(6);
    ASSERT_TRUE(Surface().BuildNavMesh());
    Surface().agentRadius = 0.45f;
    const size_t hits = World().TileCache().Hits();
    ASSERT_TRUE(Surface().BuildNavMesh());
    EXPECT_EQ(World().TileCache().Hits(), hits);
    const TileBytes narrow = MeshTiles();
    ExpectSameTiles(narrow, ColdBuild());
}

} // namespace
