#pragma once
// The GLSL ES 3.00 sources of the engine's shaders, shared by every GL backend (desktop GLES 3,
// WebGL2). One vertex and one fragment source serve all mesh shaders; each ShaderKind compiles
// them with its own defines. Attribute locations are fixed (see kAttrib*).
#include <string>

#include "engine/render/Material.h"

namespace engine {

struct ShaderSources {
    enum Attrib {
        kAttribPosition = 0,
        kAttribNormal = 1,
        kAttribColor = 2,
        kAttribUv = 3,
        // ..7: the five pose offsets packed in four vec4, x y z of one pose after the other:
        // llvmpipe's vertex fetch costs per attribute, and more for a vec3 than for a vec4.
        kAttribPose0 = 4,
        kAttribRow0 = 9,  // ..11: instance matrix rows
        kAttribInstanceColor = 12,
        kAttribInstanceClips = 13,
        kAttribInstanceParams = 14,
        kAttribCount = 15
    };
    static constexpr int kPoseAttribs = 4;
    enum CanvasAttrib { kCanvasPosition = 0, kCanvasUv = 1, kCanvasColor = 2 };

    static std::string MeshVertex(ShaderKind kind);
    static std::string MeshFragment(ShaderKind kind);
    static std::string CanvasVertex();
    static std::string CanvasFragment();
};

}  // namespace engine
