/*
 * Holds the GLSL source of four programs, each a vertex and fragment pair: meshes, sky, quads and
 * a full-screen copy. A vertex output and the fragment input it feeds link by name, so both must
 * be renamed or retyped together. Defines choose variants when the source is compiled: UNLIT,
 * SHINY and TEXTURED for meshes, SDF for quads. Meshes and quads fade into the fog by the same
 * exponential of camera distance.
 */
#include "platform/render/Shaders.h"

namespace Platform::Shaders {

// A mat4 attribute fills four locations, one per column, so aModel takes 4 to 7 and aNormalMatrix
// starts at 8 and ends at 10. The normal leaves here at whatever length it has; the lit fragment
// code normalizes it after interpolation.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// SHINY has no effect together with UNLIT, as its uniforms and code sit in the lit branch.
// uSunDirection points toward the sun and must have unit length, since it is never normalized
// here. The face normal enters both dot products, so its own sign cancels and only a normal turned
// away from the camera's side flips. Ambient follows n.y: -1 gives the bottom colour, 0 an even
// mix, 1 the top. With density 0.01 at distance 100, fog leaves exp(-1), about 37% of the surface
// colour; alpha is untouched.
const std::string_view kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uTilingOffset;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
#ifndef UNLIT
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
#ifdef SHINY
uniform float uSpecular;
uniform float uShininess;
uniform float uRim;
#endif
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TEXTURED
    vec4 albedo = uColor * vColor * texture(uMainTex, vUv * uTilingOffset.xy + uTilingOffset.zw);
#else
    vec4 albedo = uColor * vColor; // a white texel would change nothing
#endif
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
#ifdef UNLIT
    vec3 rgb = albedo.rgb + uEmission;
#else
    vec3 n = normalize(vNormal);
    // A face is lit on the side the camera sees, whichever way its corners run (a double-sided
    // road seen from above, a panel from behind).
    vec3 face = cross(dFdx(vWorld), dFdy(vWorld));
    if (dot(face, toCamera) * dot(n, face) < 0.0) n = -n;
    vec3 v = toCamera / max(distance, 1e-4);
    float ndl = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
#ifdef SHINY
    vec3 h = normalize(uSunDirection + v);
    float facing = max(dot(n, v), 0.0);
    float highlight = uSpecular * pow(max(dot(n, h), 0.0), uShininess) * step(0.0, ndl);
    // Shiny things also mirror the sky a little: bright above, dark below.
    vec3 r = reflect(-v, n);
    vec3 mirrored = mix(uAmbientBottom * 0.5, uAmbientTop * 2.0, smoothstep(-0.3, 0.6, r.y));
    float fresnel = 0.25 + 0.75 * pow(1.0 - facing, 4.0);
    float rim = uRim * pow(1.0 - facing, 3.0);
    vec3 rgb = albedo.rgb * (ambient + uSunColor * ndl) + uSunColor * highlight + uAmbientTop * rim + uEmission;
    rgb = mix(rgb, rgb * 0.6 + mirrored * albedo.rgb * 1.2, clamp(uSpecular * fresnel, 0.0, 1.0));
#else
    // Without specular or rim their terms are zero.
    vec3 rgb = albedo.rgb * (ambient + uSunColor * ndl) + uEmission;
#endif
#endif
    float fog = exp(-uFogDensity * distance);
    oColor = vec4(mix(uFogColor, rgb, fog), albedo.a);
}
)";

// Needs a draw of three vertices and no attributes: IDs 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), one triangle that covers the screen. With z equal to w it lies at the far plane, so a
// strict less-than depth test would reject it against depth cleared to 1.
const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The matrix must leave out the camera's translation, or the unprojected point would not be a pure
// direction. The exponents below 1 make colour leave the horizon quickly: at e = 0.25 the sky is
// already about 47% of the way to uTop. Clouds fade in between e = -0.02 and 0.12, and uSquare
// scales the vertical offset along with the tiling.
const std::string_view kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform sampler2D uClouds;
uniform vec4 uCloudColor;
uniform vec2 uTiling;
uniform vec2 uOffset;
uniform float uSquare; // keeps texels square: texture aspect over view aspect
layout(location = 0) out vec4 oColor;
void main() {
    vec4 far = uInverseViewRotationProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    float e = dir.y;
    vec3 sky = e >= 0.0 ? mix(uHorizon, uTop, pow(clamp(e, 0.0, 1.0), 0.55))
                        : mix(uHorizon, uBottom, pow(clamp(-e, 0.0, 1.0), 0.5));
    vec2 screen = vNdc * 0.5 + 0.5;
    vec2 uv = screen * uTiling + uOffset;
    uv.y *= uSquare;
    vec4 clouds = texture(uClouds, uv) * uCloudColor;
    clouds.a *= smoothstep(-0.02, 0.12, e);
    oColor = vec4(mix(sky, clouds.rgb, clouds.a), 1.0);
}
)";

// Positions are already in world space, as no model matrix is applied. Distance is taken at the
// corners and interpolated, so fog across a large quad near the camera is approximate.
const std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec2 aParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec2 vParams;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vParams = aParams;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// In the SDF variant the glyph's edge lies at 0.5, and fwidth fits the ramp to the size on screen;
// the 1e-3 floor keeps smoothstep's two edges apart. An outline reach of 0.2 moves the outer edge
// to 0.3, and vColor2 shows between 0.3 and 0.5.
const std::string_view kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec2 vParams;
in float vDistance;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform float uFogDensity;
layout(location = 0) out vec4 oColor;
void main() {
#ifdef SDF
    // vParams.x: outline reach in distance units (0: none); vParams.y: extra softness.
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3) + vParams.y;
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 color = vColor;
    if (vParams.x > 0.0) {
        float edge = 0.5 - vParams.x;
        float outer = smoothstep(edge - w, edge + w, d);
        color = mix(vColor2, vColor, fill);
        color.a *= outer;
    } else {
        color.a *= fill;
    }
#else
    vec4 color = texture(uTexture, vUv) * vColor;
#endif
    if (color.a <= 0.002) discard;
    float fog = exp(-uFogDensity * vDistance);
    oColor = vec4(mix(uFogColor, color.rgb, fog), color.a);
}
)";

// Uses the sky's three-vertex triangle; its corners run from 0 to 2, so the visible part covers
// texture coordinates 0 to 1.
const std::string_view kBlitVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kBlitFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uTexture, vUv); }
)";

} // namespace Platform::Shaders
