#include "platform/render/gl/GlShaders.h"

namespace Engine::Render::Gl {

const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

const char* const MESH_FRAGMENT = R"(
precision highp float;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_mainTex;
uniform vec4 _Color;
uniform vec3 u_lightDirection;
uniform vec4 u_lightColor;
uniform vec4 u_ambient;
#ifdef PAINT
uniform vec4 FillColor;
uniform float MaskTiling;
#endif
out vec4 fragColor;
void main() {
    // Meshes count v up from the bottom; textures are stored from the top row.
    vec4 albedo = texture(u_mainTex, vec2(v_uv.x, 1.0 - v_uv.y)) * _Color;
#ifdef PAINT
    float painted = step(v_uv.y, 1.0 - MaskTiling) * FillColor.a;
    albedo.rgb = mix(albedo.rgb, FillColor.rgb, painted);
#endif
#ifdef LIT
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec3 light = u_ambient.rgb + u_lightColor.rgb * diffuse;
    fragColor = vec4(albedo.rgb * light, albedo.a);
#else
    fragColor = albedo;
#endif
}
)";

const char* const QUAD_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const QUAD_FRAGMENT = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform vec4 _Color;
uniform float u_softDisc;
out vec4 fragColor;
void main() {
    vec4 color = texture(u_mainTex, v_uv) * v_color * _Color;
    // Particles without a texture are soft round dots.
    float edge = 1.0 - smoothstep(0.3, 0.5, length(v_uv - vec2(0.5)));
    color.a *= mix(1.0, edge, u_softDisc);
    if (color.a <= 0.002) discard;
    fragColor = color;
}
)";

const char* const OVERLAY_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const OVERLAY_FRAGMENT = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform float u_coverage;
out vec4 fragColor;
void main() {
    vec4 texel = texture(u_mainTex, v_uv);
    // Glyph pages hold coverage in the red channel: the colour is the vertex colour.
    vec4 color = mix(texel, vec4(1.0, 1.0, 1.0, texel.r), u_coverage) * v_color;
    fragColor = color;
}
)";

}  // namespace Engine::Render::Gl
