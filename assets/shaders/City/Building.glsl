// A building of the city. Colours have their alpha multiplied in, so white is vec3(color.a).
#pragma plain_without_keywords
uniform float _Disolve;  // 1 shows all of it, 0 nothing

vec4 Shade() {
    vec4 color = Sample();
#ifdef LOCKED
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(0.3, 0.3, 0.36) * color.a + vec3(0.7, 0.65, 0.49) * grey, 0.75);
#endif
#ifdef HIGHLIGHT
    color.rgb = mix(color.rgb, vec3(1.0, 0.96, 0.78) * color.a, 0.22 + 0.1 * sin(_Time * 5.0));
#endif
#ifdef _DISOLVEFEATURE_ON
    vec2 cell = floor(vec2(dot(v_world, _CameraRight), dot(v_world, _CameraUp)) * 1.2);
    float margin = _Disolve * 1.2 - fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    color.rgb = mix(vec3(1.0, 0.88, 0.5) * color.a, color.rgb, smoothstep(0.0, 0.2, margin));
    color *= step(0.0, margin);
#endif
    return color;
}
