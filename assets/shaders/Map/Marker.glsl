// A marker on a quad two pictures high. Blue takes the owner's colours, red their shadow; white stays.
uniform float _OffsetY;  // in heights of the picture
uniform vec4 _GradientColor, _ShadowColor;

vec4 Shade() {
    vec2 uv = vec2(v_uv.x, 2.0 * v_uv.y - 0.5 + _OffsetY);
    vec4 drawn = texture(_MainTex, uv) * step(abs(uv.y - 0.5), 0.5);
#ifdef _CHANNEL_SINGLE
    return v_color * drawn.a;
#else
    vec3 body = mix(v_color.rgb, _GradientColor.rgb, uv.y * _GradientColor.a);
    return vec4(drawn.g + body * (drawn.b - drawn.g) + _ShadowColor.rgb * (drawn.r - drawn.g), drawn.a);
#endif
}
