#include "engine/render/Renderer.h"

#include "engine/render/Tessellator.h"

#include <algorithm>

namespace Engine {

void Renderer::BeginCamera(Camera& passCamera) {
    if (!passCamera.targetTexture) {
        passCamera.SetPixelSize(backend.OutputWidth(), backend.OutputHeight());
    }
    backend.SetTarget(passCamera.targetTexture);
    if (passCamera.clearBackground) {
        backend.Clear(passCamera.backgroundColor);
    }
    camera = &passCamera;
    projector = Projector::World(passCamera, Matrix4x4::Identity());
    viewProjection = passCamera.ViewProjectionMatrix();
    worldToCamera = passCamera.WorldToCameraMatrix();
    pass.Clear();
    items.clear();
}

void Renderer::BeginScreen(const std::shared_ptr<RenderTexture>& target, std::optional<Color> clear) {
    backend.SetTarget(target);
    if (clear) {
        backend.Clear(*clear);
    }
    camera = nullptr;
    const float width = static_cast<float>(target ? target->Width() : backend.OutputWidth());
    const float height = static_cast<float>(target ? target->Height() : backend.OutputHeight());
    projector = Projector::Screen(width, height);
    pass.Clear();
    items.clear();
}

Projector Renderer::ProjectorFor(const Matrix4x4& model) const {
    if (camera) {
        return {viewProjection * model, projector.width, projector.height, projector.perspective};
    }
    return Projector::Screen(projector.width, projector.height, model);
}

float Renderer::DepthOf(const Matrix4x4& model) const {
    if (!camera) {
        return 0.0f;
    }
    return worldToCamera.MultiplyPoint3x4(model.MultiplyPoint3x4(Vector3::Zero())).z;
}

void Renderer::BeginItem() {
    itemVertexStart = pass.vertices.size();
    itemIndexStart = pass.indices.size();
}

void Renderer::EndItem(const DrawSettings& settings, float depth, const std::shared_ptr<Texture>& texture) {
    if (pass.indices.size() == itemIndexStart) {
        pass.vertices.resize(itemVertexStart);
        return;
    }
    items.push_back({settings.sortingLayer, settings.order, depth, static_cast<std::uint32_t>(items.size()), texture,
                     settings.clip,
                     itemVertexStart, pass.vertices.size() - itemVertexStart, itemIndexStart,
                     pass.indices.size() - itemIndexStart});
}

void Renderer::DrawShape(const Shape& shape, const Matrix4x4& model, const DrawSettings& settings) {
    BeginItem();
    if (settings.tint == Color::White()) {
        Tessellator::AddShape(shape, ProjectorFor(model), pass);
    } else {
        Shape tinted = shape;
        if (tinted.fill) {
            tinted.fill = tinted.fill->Tinted(settings.tint);
        }
        if (tinted.stroke) {
            tinted.stroke = tinted.stroke->Tinted(settings.tint);
        }
        for (Color& color : tinted.colors) {
            color = color * settings.tint;
        }
        Tessellator::AddShape(tinted, ProjectorFor(model), pass);
    }
    EndItem(settings, DepthOf(model), nullptr);
}

void Renderer::DrawTexture(const std::shared_ptr<Texture>& texture, Vector2 bottomLeft, Vector2 size,
                           const Matrix4x4& model, const DrawSettings& settings) {
    const Projector local = ProjectorFor(model);
    // Screen-space interpolation of texture coordinates is affine; a grid keeps the error of a
    // perspective view small.
    const int cells = local.perspective ? 8 : 1;
    BeginItem();
    const auto first = static_cast<int>(pass.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cells);
            const float v = static_cast<float>(j) / static_cast<float>(cells);
            const auto p = local.Project(bottomLeft + Vector2{size.x * u, size.y * v});
            if (!p) {
                pass.vertices.resize(itemVertexStart);
                return;
            }
            pass.Add(*p, settings.tint, {u, 1.0f - v});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int a = first + j * (cells + 1) + i;
            const int b = a + 1;
            const int c = a + cells + 1;
            pass.AddTriangle(a, b, c + 1);
            pass.AddTriangle(a, c + 1, c);
        }
    }
    EndItem(settings, DepthOf(model), texture);
}

void Renderer::DrawMaterial(const Material& material, Vector2 bottomLeft, Vector2 size, const Matrix4x4& model,
                            const DrawSettings& settings) {
    DrawSettings tinted = settings;
    tinted.tint = settings.tint * material.color;
    DrawTexture(material.MainTexture(), bottomLeft, size, model, tinted);
}

void Renderer::DrawGeometry(const Geometry& geometry, const std::shared_ptr<Texture>& texture,
                            const DrawSettings& settings, float depth) {
    BeginItem();
    const int offset = static_cast<int>(pass.vertices.size());
    for (const Vertex& vertex : geometry.vertices) {
        pass.vertices.push_back({vertex.position, vertex.color * settings.tint, vertex.uv});
    }
    for (int index : geometry.indices) {
        pass.indices.push_back(index + offset);
    }
    EndItem(settings, depth, texture);
}

void Renderer::End() {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingLayer != b.sortingLayer) {
            return a.sortingLayer < b.sortingLayer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.depth > b.depth;
    });
    stats = {};
    batch.Clear();
    if (SubmitWholePass()) {
        items.clear();
        pass.Clear();
        camera = nullptr;
        return;
    }
    std::shared_ptr<Texture> batchTexture;
    std::optional<ClipRect> batchClip;
    for (const Item& item : items) {
        if (!batch.Empty() && (item.texture != batchTexture || item.clip != batchClip)) {
            Submit(batchTexture, batchClip);
        }
        batchTexture = item.texture;
        batchClip = item.clip;
        const int offset = static_cast<int>(batch.vertices.size()) - static_cast<int>(item.firstVertex);
        batch.vertices.insert(batch.vertices.end(), pass.vertices.begin() + static_cast<std::ptrdiff_t>(item.firstVertex),
                              pass.vertices.begin() + static_cast<std::ptrdiff_t>(item.firstVertex + item.vertexCount));
        for (std::size_t i = 0; i < item.indexCount; ++i) {
            batch.indices.push_back(pass.indices[item.firstIndex + i] + offset);
        }
    }
    if (!batch.Empty()) {
        Submit(batchTexture, batchClip);
    }
    if (batchClip) {
        backend.SetClip(std::nullopt);
    }
    items.clear();
    pass.Clear();
    camera = nullptr;
}

bool Renderer::SubmitWholePass() {
    // The usual pass keeps its call order and one texture: hand it over without copying.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].sequence != i || items[i].texture != items[0].texture || items[i].clip != items[0].clip) {
            return false;
        }
    }
    if (items.empty()) {
        return true;
    }
    backend.SetClip(items[0].clip);
    backend.DrawTriangles(items[0].texture, pass.vertices, pass.indices);
    if (items[0].clip) {
        backend.SetClip(std::nullopt);
    }
    stats.batches = 1;
    stats.triangles = pass.TriangleCount();
    return true;
}

void Renderer::Submit(const std::shared_ptr<Texture>& texture, const std::optional<ClipRect>& clip) {
    backend.SetClip(clip);
    backend.DrawTriangles(texture, batch.vertices, batch.indices);
    ++stats.batches;
    stats.triangles += batch.TriangleCount();
    batch.Clear();
}

} // namespace Engine
