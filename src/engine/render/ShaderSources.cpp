/*
 * Builds each shader as text: the header, the defines of the kind, then a shared body whose #ifdef
 * branches those defines select. The vertex stage does the posing, lighting and tinting, and the
 * fragment stage only samples a texture or passes the colour on. Both stages of a program must be
 * built with the same kind, since the defines decide which varyings exist and whether the colour
 * is flat.
 */
#include "engine/render/ShaderSources.h"

namespace engine {
namespace {

// GLSL ES 3.00 requires #version at the very start, so this comes before the defines and the
// bodies, whose raw strings begin with a newline.
const char* kHeader = "#version 300 es\nprecision highp float;\n";

// LIT adds lighting, TINT multiplies by the instance colour, and UNIT_FLASH blends towards that
// colour instead of white. OVERLAY and TEXTURED replace the vertex colour path altogether, so
// combining them with those three has no effect on the colour.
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

// The pose offsets lie back to back in four vec4: the second is aPoses0.w, aPoses1.x, aPoses1.y.
// The fifth weight is in iParams.z because iClips holds only four. Textured kinds read iClips as
// uv offset (xy) and scale (zw) instead. An additive overlay writes alpha 1, so its strength must
// go into rgb: red 1 with alpha 0.5 and fade 0.5 gives 0.25.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aPoses0;
layout(location = 5) in vec4 aPoses1;
layout(location = 6) in vec4 aPoses2;
layout(location = 7) in vec4 aPoses3;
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

// The rasteriser's cost grows with what it interpolates, so everything constant over a triangle
// is folded here: one colour per vertex, flat for lit meshes (their faces have one normal and one
// colour each, so the picture is the same).
#ifdef LIT
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
out float vFade;
#endif

void main() {
    vec3 p = aPosition;
#ifdef POSES
    p += aPoses0.xyz * iClips.x + vec3(aPoses0.w, aPoses1.xy) * iClips.y + vec3(aPoses1.zw, aPoses2.x) * iClips.z +
         aPoses2.yzw * iClips.w + aPoses3.xyz * iParams.z;
#endif
    vec4 local = vec4(p, 1.0);
    vec3 world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    gl_Position = uViewProjection * vec4(world, 1.0);
#if defined(OVERLAY)
  #ifdef ADDITIVE
    vColor = vec4(iColor.rgb * iColor.a * iParams.y, 1.0);
  #else
    vColor = vec4(iColor.rgb, iColor.a * iParams.y);
  #endif
#elif defined(TEXTURED)
    vColor = iColor;
    vUv = iClips.xy + aUv * iClips.zw;
    vFade = iParams.y;
#else
    vec4 c = aColor;
  #ifdef LIT
    vec3 n = normalize(vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal)));
    c.rgb *= uAmbient + uDiffuse * max(dot(n, uLightDirection), 0.0);
  #endif
  #ifdef TINT
    c *= iColor;
  #endif
  #ifdef UNIT_FLASH
    c.rgb = mix(c.rgb, iColor.rgb, iParams.x);
  #else
    c.rgb = mix(c.rgb, vec3(1.0), iParams.x);
  #endif
    vColor = c;
#endif
}
)";

// uFlashColor is a uniform, so one draw call has one flash colour, while its strength vFade can
// differ per instance.
const char* kMeshFragment = R"(
#ifdef LIT
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
in float vFade;
uniform sampler2D uMainTex;
uniform vec4 uFlashColor;
#endif

out vec4 outColor;

void main() {
#ifdef TEXTURED
    vec4 c = texture(uMainTex, vUv) * vColor;
  #ifdef SPRITE_FLASH
    c.rgb = mix(c.rgb, uFlashColor.rgb, vFade);
  #endif
    outColor = c;
#else
    outColor = vColor;
#endif
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a 720 by 1280 screen, (360,
// 640) lands at (0, 0).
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
