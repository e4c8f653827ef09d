#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

const char* kHeader = "#version 300 es\nprecision highp float;\n";

std::string Defines(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "#define LIT 1\n#define TINT 1\n";
        case ShaderKind::Unit:
            return "#define LIT 1\n#define POSES 1\n#define UNIT_FLASH 1\n";
        case ShaderKind::Unlit:
            return "#define TINT 1\n";
        case ShaderKind::Sprite:
            return "#define TEXTURED 1\n#define SPRITE_FLASH 1\n";
        case ShaderKind::Particle:
            return "#define TEXTURED 1\n";
        case ShaderKind::FlashAdditive:
            return "#define OVERLAY 1\n#define ADDITIVE 1\n";
        case ShaderKind::FlashAlpha:
            return "#define OVERLAY 1\n";
    }
    return "";
}

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec3 aPose0;
layout(location = 5) in vec3 aPose1;
layout(location = 6) in vec3 aPose2;
layout(location = 7) in vec3 aPose3;
layout(location = 8) in vec3 aPose4;
layout(location = 9) in vec4 iRow0;
layout(location = 10) in vec4 iRow1;
layout(location = 11) in vec4 iRow2;
layout(location = 12) in vec4 iColor;
layout(location = 13) in vec4 iClips;
layout(location = 14) in vec4 iParams;

uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform float uDiffuse;

out vec4 vColor;
out vec4 vTint;
out vec2 vUv;
out vec2 vParams;

void main() {
    vec3 p = aPosition;
#ifdef POSES
    p += aPose0 * iClips.x + aPose1 * iClips.y + aPose2 * iClips.z + aPose3 * iClips.w + aPose4 * iParams.z;
#endif
    vec4 local = vec4(p, 1.0);
    vec3 world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    gl_Position = uViewProjection * vec4(world, 1.0);
    vColor = aColor;
#ifdef LIT
    vec3 n = normalize(vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal)));
    float light = uAmbient + uDiffuse * max(dot(n, uLightDirection), 0.0);
    vColor.rgb *= light;
#endif
    vTint = iColor;
#ifdef TEXTURED
    vUv = iClips.xy + aUv * iClips.zw;
#else
    vUv = aUv;
#endif
    vParams = iParams.xy;
}
)";

const char* kMeshFragment = R"(
in vec4 vColor;
in vec4 vTint;
in vec2 vUv;
in vec2 vParams;

uniform sampler2D uMainTex;
uniform vec4 uFlashColor;

out vec4 outColor;

void main() {
#if defined(OVERLAY)
  #ifdef ADDITIVE
    outColor = vec4(vTint.rgb * vTint.a * vParams.y, 1.0);
  #else
    outColor = vec4(vTint.rgb, vTint.a * vParams.y);
  #endif
#elif defined(TEXTURED)
    vec4 c = texture(uMainTex, vUv) * vTint;
  #ifdef SPRITE_FLASH
    c.rgb = mix(c.rgb, uFlashColor.rgb, vParams.y);
  #endif
    outColor = c;
#else
    vec4 c = vColor;
  #ifdef TINT
    c *= vTint;
  #endif
  #ifdef UNIT_FLASH
    c.rgb = mix(c.rgb, vTint.rgb, vParams.x);
  #else
    c.rgb = mix(c.rgb, vec3(1.0), vParams.x);
  #endif
    outColor = c;
#endif
}
)";

const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 outColor;
void main() {
    outColor = texture(uMainTex, vUv) * vColor;
}
)";

}  // namespace

std::string ShaderSources::MeshVertex(ShaderKind kind) {
    return kHeader + Defines(kind) + kMeshVertex;
}
std::string ShaderSources::MeshFragment(ShaderKind kind) {
    return kHeader + Defines(kind) + kMeshFragment;
}
std::string ShaderSources::CanvasVertex() {
    return std::string(kHeader) + kCanvasVertex;
}
std::string ShaderSources::CanvasFragment() {
    return std::string(kHeader) + kCanvasFragment;
}

}  // namespace engine
