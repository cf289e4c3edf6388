// The dependency lines of a tree. Each line is three nested bands, which the vertex colour names: red the border,
// green the middle band, blue the core. A line whose alpha is 0 is still locked, and its inner bands are drawn dim.
uniform vec4 _LineColor1;  // the border
uniform vec4 _LineColor2;  // the middle band
uniform vec4 _LineColor3;  // the core

vec4 Shade() {
    float band = v_uv.x;
    bool unlocked = v_uv.y > 0.5;
    vec4 color = band < 0.5 ? _LineColor1 : (band < 1.5 ? _LineColor2 : _LineColor3);
    if (!unlocked && band > 0.5) {
        float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
        color.rgb = mix(vec3(grey), _LineColor1.rgb, 0.45);
    }
    return vec4(color.rgb * color.a, color.a);
}

#vertex
// The fragments only see the colour with its alpha multiplied in, so the band and the state travel in the uv.
void Place(inout vec3 world, inout vec2 uv) {
    float band = a_color.g > 0.5 ? 1.0 : (a_color.b > 0.5 ? 2.0 : 0.0);
    uv = vec2(band, a_color.a);
}
