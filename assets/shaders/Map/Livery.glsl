// A port, a ship or a flag: whatever is drawn in magenta takes the owner's colour.
vec4 Shade() {
    vec4 color = Picture();
    float key = min(color.r, color.b) - color.g;
    color.rgb = mix(color.rgb, v_color.rgb * key + color.g, smoothstep(0.05, 0.3, key));
#ifdef _SHIELD_ON
    color.rgb = mix(color.rgb, vec3(0.85, 0.97, 1.0) * color.a, 0.12 + 0.06 * sin(_Time * 2.0));
#endif
    return color;
}
