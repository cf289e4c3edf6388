// A marker on a quad of its picture's size, which its material's _OffsetY lifts above its tile (`MarkerLift`).
// Blue takes the owner's colours, red their shadow; white stays.
uniform vec4 _GradientColor, _ShadowColor;

vec4 Shade() {
    vec4 drawn = texture(_MainTex, v_uv);
#ifdef _CHANNEL_SINGLE
    return v_color * drawn.a;
#else
    vec3 body = mix(v_color.rgb, _GradientColor.rgb, v_uv.y * _GradientColor.a);
    return vec4(drawn.g + body * (drawn.b - drawn.g) + _ShadowColor.rgb * (drawn.r - drawn.g), drawn.a);
#endif
}
