// The page templates: a blank page and two colouring pages drawn by code.
#include <cmath>
#include <vector>

#include "design/drawing/DrawingKitTemplates.h"
#include "design/drawing/DrawingPictures.h"
#include "design/drawing/ShapePart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace DrawingKitTemplates {

namespace {

using engine::Vector2;

// The polygon serves both as the drawn sprite and as the collider, so the area that answers a
// touch matches the picture.
struct PartShape {
    const char* name;
    Vector2 at;  // world units
    std::vector<Vector2> polygon;  // about at
};

// Corners run counter-clockwise from the positive x axis, with turn in radians. Regular(4, 1)
// gives about (1, 0), (0, 1), (-1, 0) and (0, -1); zero corners give an empty list.
std::vector<Vector2> Regular(int corners, float radius, float turn = 0) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

std::vector<Vector2> Box(float w, float h) { return {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}}; }

// The order of the list is the order of painting: a later shape covers an earlier one where they
// overlap.
engine::Ref<engine::GameObject> Page(const char* name, const std::vector<PartShape>& shapes) {
    auto page = engine::New<engine::GameObject>(name);
    auto parts = engine::New<engine::GameObject>("Parts");
    parts->transform()->SetParent(page->transform(), false);
    int order = 1;
    for (const PartShape& shape : shapes) {
        auto part = engine::New<engine::GameObject>(shape.name);
        part->transform()->SetParent(parts->transform(), false);
        part->transform()->localPosition({shape.at.x, shape.at.y, 0});
        auto* renderer = part->AddComponent<engine::SpriteRenderer>();
        renderer->sprite(DrawingPictures::Part(shape.polygon).Get());
        // Orders start at -99, so the flower's ten parts take -99 to -90 and stay below strokes,
        // which start at 1. A page of more than 100 parts would reach the strokes' range.
        renderer->sortingOrder(-100 + order++);
        part->AddComponent<engine::PolygonCollider2D>()->points(shape.polygon);
        part->AddComponent<Nimbo::Vellic::Logic::ShapePart>();
    }
    return page;
}

engine::Ref<engine::GameObject> Flower() {
    std::vector<PartShape> shapes;
    shapes.push_back({"Stem", {0, -2.6f}, Box(0.5f, 4.2f)});
    shapes.push_back({"LeafLeft", {-1.1f, -3.2f}, {{0.9f, 0}, {0.2f, 0.6f}, {-0.9f, 0.5f}, {-0.3f, -0.3f}}});
    shapes.push_back({"LeafRight", {1.1f, -2.4f}, {{-0.9f, 0}, {-0.2f, 0.6f}, {0.9f, 0.5f}, {0.3f, -0.3f}}});
    static const char* petals[] = {"Petal1", "Petal2", "Petal3", "Petal4", "Petal5", "Petal6"};
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6;
        // Petal centres lie 1.6 from (0, 1.5) and so 1.6 from each other; with a radius of 0.95
        // neighbours overlap and leave no gaps.
        shapes.push_back({petals[i], {1.6f * std::cos(a), 1.5f + 1.6f * std::sin(a)}, Regular(10, 0.95f)});
    }
    // Added last to cover the petals' inner ends, which reach to 1.6 - 0.95 = 0.65 from the
    // centre.
    shapes.push_back({"Heart", {0, 1.5f}, Regular(16, 1.0f)});
    return Page("ColoringFlower", shapes);
}

engine::Ref<engine::GameObject> House() {
    // Door and window follow the wall so that they show on it, and the chimney follows the roof.
    // The wall's top and the roof's base meet at y 0.
    std::vector<PartShape> shapes = {
        {"Wall", {0, -2.0f}, Box(5.0f, 4.0f)},
        {"Roof", {0, 1.2f}, {{-3.2f, -1.2f}, {0, 1.6f}, {3.2f, -1.2f}}},
        {"Door", {-1.2f, -2.9f}, Box(1.2f, 2.2f)},
        {"Window", {1.2f, -1.6f}, Box(1.4f, 1.4f)},
        {"Sun", {-3.0f, 5.2f}, Regular(20, 1.1f)},
        {"Chimney", {1.8f, 1.6f}, Box(0.7f, 1.4f)},
    };
    return Page("ColoringHouse", shapes);
}

}  // namespace

void RegisterPages() {
    // The blank page has no "Parts" object, so there is nothing on it to fill.
    engine::Resources::Register(kFreeArea, [] { return engine::New<engine::GameObject>("FreeArea"); });
    engine::Resources::Register(kFlowerPage, Flower);
    engine::Resources::Register(kHousePage, House);
}

}  // namespace DrawingKitTemplates
